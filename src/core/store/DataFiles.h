#pragma once

// The names of the files and folders in the data directory: the one place that spells them.

namespace kgl {

// Settings: the client's number, the account, the stamps (key=value lines).
inline constexpr char kSettingsFile[] = "conf.kgl";
// The stored ads, and the messages' section head.
inline constexpr char kAdsFile[] = "advs.kgl";
// Older versions' one file per ad, "<id>.kav", removed with the ad.
inline constexpr char kAdFilesFolder[] = "advs";
// One file per message.
inline constexpr char kMessagesFolder[] = "msgs";
// The dictionaries: countries, states, types, bodies.
inline constexpr char kDictionariesFile[] = "combo.kgl";
// A download of new ads and messages, merged into the stored ones.
inline constexpr char kDownloadFile[] = "dwd.kgl";
// The saved filters.
inline constexpr char kFiltersFileName[] = "filters.dat";
// The temporary copy of a downloaded company profile.
inline constexpr char kCompanyFile[] = "company.kgl";
// The file that the data directory's one writer, the window or `kargolek-cli sync`, holds locked.
inline constexpr char kWriterLockFile[] = "kargolek.lock";
// Beside a damaged conf.kgl or filters.dat, its bytes as they were found, before anything rewrote
// it: "<name>.uszkodzony", and for a later, different damage "<name>.uszkodzony-2" and on.
inline constexpr char kDamagedCopySuffix[] = ".uszkodzony";

}  // namespace kgl
