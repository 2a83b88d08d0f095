#include "cli/output_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pieces a buffer hands on, and the whole they make.
struct Pieces {
    std::vector<std::string> pieces;
    WriteFn write = [this](std::string_view bytes) { pieces.emplace_back(bytes); };

    std::string Whole() const {
        std::string whole;
        for (const std::string& piece : pieces)
            whole += piece;
        return whole;
    }
};

TEST(OutputBuffer, HandsOnEverythingInOrderInLargePieces) {
    Pieces sink;
    std::string expected;
    {
        COutputBuffer buffer(sink.write);
        for (int i = 0; i < 100000; ++i) {
            const std::string line = "row " + std::to_string(i) + "\n";
            // Room for more than is written: only what is written counts.
            buffer.Append(line.size() + 50, [&line](char* at) { return line.copy(at, line.size()) + at; });
            buffer.Append("");
            expected += line;
            if (expected.size() < COutputBuffer::kSize - 64) {
                ASSERT_EQ(sink.pieces.size(), 0u) << "nothing before a full buffer";
            }
        }
    } // the rest on destruction
    EXPECT_EQ(sink.Whole(), expected);
    ASSERT_GE(sink.pieces.size(), 1u);
    for (size_t i = 0; i + 1 < sink.pieces.size(); ++i)
        EXPECT_GT(sink.pieces[i].size(), COutputBuffer::kSize - 64) << i;
}

TEST(OutputBuffer, RoomLargerThanTheBuffer) {
    Pieces sink;
    COutputBuffer buffer(sink.write);
    buffer.Append("head\n");
    const std::string huge(3 << 20, 'h');
    buffer.Append(huge);
    buffer.Append("tail\n");
    buffer.Flush();
    EXPECT_EQ(sink.Whole(), "head\n" + huge + "tail\n");
    // Flushing an empty buffer hands on nothing.
    const size_t count = sink.pieces.size();
    buffer.Flush();
    EXPECT_EQ(sink.pieces.size(), count);
}

} // namespace
