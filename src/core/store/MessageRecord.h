#pragma once

#include <filesystem>
#include <string>

#include "store/Message.h"

namespace kgl {

class LineReader;
class MessageStore;

// Reads one message record from the reader's position into `msg` up to "koniec" or the end of
// the file. False when no line was left to read.
bool ReadMessage(LineReader& in, KGL_MSG& msg);

// Appends the record as key=value lines in the order ReadMessage names them, then "koniec=1".
void WriteMessage(const KGL_MSG& msg, std::string& out);

// Appends one message per file of msgs/ in the data directory, files named by a number first in
// numeric order, then the rest by name. A file without message lines still gives an (empty)
// message; directories, files that do not open and unfinished temporary files are skipped.
void LoadMessageDirectory(const std::filesystem::path& dataDir, MessageStore& msgs);

// The file of one message: msgs/<id>.kgl. The id is a number, so the name cannot leave msgs/
// and two ids never share a file; a second arrival of the same id replaces its file.
std::filesystem::path MessageFilePath(const std::filesystem::path& dataDir, const KGL_MSG& msg);

// Writes the message atomically into its file, creating msgs/ when needed.
bool WriteMessageFile(const std::filesystem::path& dataDir, const KGL_MSG& msg);

// Writes every message from `first` to the end of the store: a download appends its messages,
// and this keeps them for the next start. True when every file was written.
bool WriteMessageFiles(const std::filesystem::path& dataDir, const MessageStore& msgs, int first);

}  // namespace kgl
