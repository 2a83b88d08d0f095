#include "cli/read_ahead_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/data/memory_file.h"

namespace {

// Bytes that differ from place to place, so that a piece read twice or
// skipped shows.
std::string Counting(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

// Reads the file to its end in requests of size bytes.
std::string ReadAll(CByteFile& file, int size) {
    std::string all;
    std::vector<char> buffer(static_cast<size_t>(size));
    for (;;) {
        const int got = file.Read(buffer.data(), size);
        all.append(buffer.data(), static_cast<size_t>(got));
        if (got < size) return all;
    }
}

TEST(ReadAheadFile, GivesTheBytesOfTheFileInOrder) {
    // Around the 64 KiB pieces read ahead: none, less than one, exactly
    // some, one byte more.
    for (size_t size : {size_t{0}, size_t{1000}, size_t{65536}, size_t{4 * 65536}, size_t{300001}}) {
        for (int request : {1, 2048, 65535, 65536, 200000}) {
            if (request == 1 && size > 70000) continue;
            SCOPED_TRACE(std::to_string(size) + " bytes read " + std::to_string(request) + " at a time");
            const std::string bytes = Counting(size);
            const auto file = ReadAhead(std::make_unique<CMemoryFile>(bytes));
            EXPECT_EQ(ReadAll(*file, request), bytes);
            char byte;
            EXPECT_EQ(file->Read(&byte, 1), 0) << "the end stays the end";
        }
    }
}

TEST(ReadAheadFile, RewindStartsAgainFromAnyPlace) {
    const std::string bytes = Counting(500000);
    const auto file = ReadAhead(std::make_unique<CMemoryFile>(bytes));
    std::vector<char> head(100000);
    ASSERT_EQ(file->Read(head.data(), 100000), 100000);
    file->Rewind();
    EXPECT_EQ(ReadAll(*file, 4096), bytes);
    file->Rewind();
    EXPECT_EQ(ReadAll(*file, 2048), bytes);
}

TEST(ReadAheadFile, AReadErrorComesWhereItHappened) {
    const std::string bytes = Counting(300000);
    const auto file = ReadAhead(std::make_unique<CMemoryFile>(bytes, 3 * 65536));
    std::vector<char> buffer(2048);
    std::string before;
    try {
        for (;;) {
            const int got = file->Read(buffer.data(), 2048);
            before.append(buffer.data(), static_cast<size_t>(got));
            ASSERT_EQ(got, 2048) << "no end before the error";
        }
    } catch (const CReadError&) {
    }
    EXPECT_EQ(before, bytes.substr(0, 3 * 65536)) << "every byte before the error arrives";
    EXPECT_THROW(file->Read(buffer.data(), 2048), CReadError) << "and the error stays";
    // The file can still go back to its start, up to the error again.
    file->Rewind();
    EXPECT_EQ(file->Read(buffer.data(), 2048), 2048);
}

TEST(ReadAheadFile, LetGoInTheMiddle) {
    // The thread ahead is stopped, whatever it was doing.
    for (int reads : {0, 1, 40}) {
        const auto file = ReadAhead(std::make_unique<CMemoryFile>(Counting(1 << 20)));
        std::vector<char> buffer(2048);
        for (int i = 0; i < reads; ++i)
            ASSERT_EQ(file->Read(buffer.data(), 2048), 2048);
    }
    EXPECT_EQ(ReadAhead(nullptr), nullptr);
}

} // namespace
