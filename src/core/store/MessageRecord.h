#pragma once

#include <filesystem>
#include <string>

#include "core/store/FileError.h"
#include "core/store/Message.h"
#include "core/store/RecordReader.h"

namespace kgl {

class MessageStore;

// Reads one message record from the reader's position into `msg` up to "koniec" or the end of
// the file.
RecordEnd ReadMessage(LineReader& in, KGL_MSG& msg);

// Appends the record as key=value lines in the order ReadMessage names them, then "koniec=1".
void WriteMessage(const KGL_MSG& msg, std::string& out);

// Appends one message per file of msgs/ in the data directory, files named by a number (and a
// second number after "-") first in numeric order, then the rest by name. A file without message
// lines still gives an (empty) message; anything but a regular file (a directory, a FIFO, a
// device, a link to one of them), files that do not open and unfinished temporary files are
// skipped, without waiting.
void LoadMessageDirectory(const std::filesystem::path& dataDir, MessageStore& msgs);

// Keeps the message in msgs/ of the data directory (created when needed): in <id>.kgl, or in
// <id>-2.kgl, <id>-3.kgl... when a different message with the same id holds that name. Nothing
// is written when the same message is kept there already. None, or why it could not be written.
[[nodiscard]] FileError StoreMessageFile(const std::filesystem::path& dataDir, const KGL_MSG& msg);

}  // namespace kgl
