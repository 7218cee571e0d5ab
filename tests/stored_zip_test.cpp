// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The zip an embedded sheet is packed in: its CRC-32, its bytes, and its files read back as a
// reader finds them.
#include "calc/stored_zip.h"
#include "tests/copied_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct Checksum
{
    const char *name;
    std::string bytes;
    std::uint32_t crc;
};

void PrintTo(const Checksum &c, std::ostream *os)
{
    *os << c.name;
}

class Crc32 : public testing::TestWithParam<Checksum>
{
};

TEST_P(Crc32, IsThatOfZip)
{
    EXPECT_EQ(calc::crc32(GetParam().bytes), GetParam().crc);
    EXPECT_EQ(copied::bitwiseCrc(GetParam().bytes), GetParam().crc);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Crc32,
    testing::Values(Checksum{"Nothing", "", 0},
                    // The check value every CRC-32 is known by.
                    Checksum{"TheNineDigits", "123456789", 0xCBF43926},
                    Checksum{"OneLetter", "a", 0xE8B7BE43},
                    Checksum{"BytesWithTheTopBitAndNul", "\xFF\x00\x80\x7F"s, 0x04782D0B},
                    // As LibreOffice's own copied cells give it for their first file.
                    Checksum{"TheSpreadsheetsMediaType",
                             "application/vnd.oasis.opendocument.spreadsheet", 0x8A396C85}),
    [](const testing::TestParamInfo<Checksum> &info) { return std::string(info.param.name); });

TEST(StoredZip, OfOneFileByteForByte)
{
    // clang-format off
    const std::string expected =
        // the local header: version 1.0, no flags, stored, 00:00 on 1 January 1980, the CRC,
        // both sizes, the name's length, no extra field; the name and the file
        "PK\x03\x04" "\x0A\x00" "\x00\x00" "\x00\x00" "\x00\x00" "\x21\x00"
        "\xF9\xEF\xBE\x71" "\x01\x00\x00\x00" "\x01\x00\x00\x00" "\x01\x00" "\x00\x00"
        "a" "b"
        // its entry in the directory: made by version 1.0, then as above, no comment, disk 0,
        // no attributes, the local header at 0
        "PK\x01\x02" "\x0A\x00" "\x0A\x00" "\x00\x00" "\x00\x00" "\x00\x00" "\x21\x00"
        "\xF9\xEF\xBE\x71" "\x01\x00\x00\x00" "\x01\x00\x00\x00" "\x01\x00" "\x00\x00"
        "\x00\x00" "\x00\x00" "\x00\x00" "\x00\x00\x00\x00" "\x00\x00\x00\x00"
        "a"
        // the end: disks 0 and 0, one entry of one, the directory's 47 bytes at 32, no comment
        "PK\x05\x06" "\x00\x00" "\x00\x00" "\x01\x00" "\x01\x00" "\x2F\x00\x00\x00"
        "\x20\x00\x00\x00" "\x00\x00"s;
    // clang-format on
    EXPECT_EQ(calc::storedZip({{"a", "b"}}), expected);
}

struct Archive
{
    const char *name;
    std::vector<calc::ZipEntry> entries;
};

void PrintTo(const Archive &c, std::ostream *os)
{
    *os << c.name;
}

class StoredFiles : public testing::TestWithParam<Archive>
{
};

TEST_P(StoredFiles, ReadBackInTheirOrder)
{
    const std::vector<calc::ZipEntry> &entries = GetParam().entries;
    std::string error;
    const std::optional<std::vector<copied::ZipFile>> files =
        copied::storedFiles(calc::storedZip(entries), error);
    ASSERT_TRUE(files) << error;
    ASSERT_EQ(files->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ((*files)[i].name, entries[i].name);
        EXPECT_EQ((*files)[i].bytes, entries[i].bytes);
        EXPECT_EQ((*files)[i].crc, copied::bitwiseCrc(entries[i].bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredFiles,
    testing::Values(Archive{"None", {}}, Archive{"AnEmptyFile", {{"empty", ""}}},
                    Archive{"AFileInAFolder", {{"META-INF/manifest.xml", "<manifest/>"}}},
                    Archive{"EveryByte",
                            {{"bytes",
                              [] {
                                  std::string all;
                                  for (int b = 0; b < 256; ++b)
                                      all += static_cast<char>(b);
                                  return all;
                              }()}}},
                    // Sizes and offsets past 16 bits.
                    Archive{"LargerThan64KiB",
                            {{"first", std::string(70000, 'x')}, {"second", "after it"}}}),
    [](const testing::TestParamInfo<Archive> &info) { return std::string(info.param.name); });

} // namespace
