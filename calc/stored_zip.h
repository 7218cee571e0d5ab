// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A zip archive whose files are stored as they are, uncompressed: the package an OpenDocument
// spreadsheet is put on the clipboard in. Every file carries the same time, 1 January 1980, so
// that the same files always make the same bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

struct ZipEntry
{
    std::string name; // ASCII, folders separated by '/'
    std::string bytes;
};

// The CRC-32 of zip (and of PNG and gzip): the reflected polynomial 0xEDB88320, started at and
// finished with all ones.
std::uint32_t crc32(std::string_view bytes);

// The files in the order given, each with its local header, then the central directory and
// its end. Neither a file nor the archive may reach 4 GiB (no Zip64), which no copied table
// comes near.
std::string storedZip(const std::vector<ZipEntry> &entries);

} // namespace calc
