// Reading the disk's files as 128-byte records, the way the programs read
// their data files.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int RecordBytes = 128;

// A file name as the host wants it: at most 255 characters, NUL-terminated.
using HostName = char[256];
void CopyHostName(std::string_view name, HostName& out);

// Opens the file, reads up to `records` records into buffer and closes it;
// returns the number of bytes read, or -1 when the file cannot be opened.
int ReadRecords(std::string_view name, std::uint8_t* buffer, int records);
// The same for the files a program cannot do without: a file that cannot be
// opened ends the program with "Runtime error 2", one shorter than
// `required` bytes with "Runtime error 100".
int ReadRecordsOrFail(std::string_view name, std::uint8_t* buffer, int records, int required);
