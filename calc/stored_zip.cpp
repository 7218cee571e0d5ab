// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/stored_zip.h"

#include <array>

namespace calc {

namespace {

constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// Little-endian, as every number in a zip is.
void put16(std::string &out, std::size_t value)
{
    for (int i = 0; i < 2; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void put32(std::string &out, std::size_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// 1 January 1980, 00:00, in MS-DOS's form (years since 1980, month, day): the earliest a zip
// can say.
constexpr std::size_t dosTime = 0, dosDate = 1 << 5 | 1;
// Version 1.0 of the format reads a stored file; "made by" MS-DOS, whose attributes are none.
constexpr std::size_t versionNeeded = 10, versionMadeBy = 10;

// What the local header and the central directory's entry say alike of a file.
void putCommon(std::string &out, const ZipEntry &entry)
{
    put16(out, versionNeeded);
    put16(out, 0); // no flags: no data descriptor, no encryption
    put16(out, 0); // stored
    put16(out, dosTime);
    put16(out, dosDate);
    put32(out, crc32(entry.bytes));
    put32(out, entry.bytes.size()); // compressed
    put32(out, entry.bytes.size());
    put16(out, entry.name.size());
    put16(out, 0); // no extra field
}

} // namespace

std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = crcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string storedZip(const std::vector<ZipEntry> &entries)
{
    std::string zip, directory;
    for (const ZipEntry &entry : entries) {
        const std::size_t offset = zip.size();
        put32(zip, 0x04034B50);
        putCommon(zip, entry);
        zip += entry.name;
        zip += entry.bytes;

        put32(directory, 0x02014B50);
        put16(directory, versionMadeBy);
        putCommon(directory, entry);
        put16(directory, 0); // no comment
        put16(directory, 0); // on the first disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    const std::size_t directoryAt = zip.size();
    zip += directory;
    put32(zip, 0x06054B50);
    put16(zip, 0); // this disk
    put16(zip, 0); // the directory's disk
    put16(zip, entries.size());
    put16(zip, entries.size());
    put32(zip, directory.size());
    put32(zip, directoryAt);
    put16(zip, 0); // no comment
    return zip;
}

} // namespace calc
