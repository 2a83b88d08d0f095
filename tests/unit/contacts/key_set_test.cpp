#include "contacts/key_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

// Keys as the set meets them (hashes) and as they stress it: 0, which
// marks free slots, small neighbours, and keys alike in their low or high
// bits, which crowd the same slots.
std::vector<uint64_t> Keys(size_t count, int kind) {
    std::mt19937_64 random(static_cast<uint64_t>(kind) * 7919 + count);
    std::vector<uint64_t> keys{0};
    for (size_t i = 0; i < count; ++i) {
        switch (kind) {
        case 0:
            keys.push_back(random());
            break;
        case 1:
            keys.push_back(i + 1);
            break;
        case 2:
            keys.push_back(static_cast<uint64_t>(i + 1) << 40);
            break;
        default:
            keys.push_back(random() & 0xFFFF);
            break;
        }
    }
    return keys;
}

TEST(KeySet, HoldsWhatWasInsertedAndNothingElse) {
    for (size_t count : {0, 1, 11, 12, 13, 1000, 50000}) {
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(testing::Message() << count << " keys of kind " << kind);
            const std::vector<uint64_t> keys = Keys(count, kind);
            for (bool reserved : {false, true}) {
                CKeySet set;
                if (reserved) set.Reserve(count / 2);
                std::unordered_set<uint64_t> expected;
                // Every other key goes in; a key may come twice.
                for (size_t i = 0; i < keys.size(); i += 2) {
                    set.Insert(keys[i]);
                    set.Insert(keys[i]);
                    expected.insert(keys[i]);
                }
                for (uint64_t key : keys)
                    ASSERT_EQ(set.Contains(key), expected.count(key) > 0) << key;
                // A copy is a set of its own.
                CKeySet copy = set;
                for (uint64_t key : keys)
                    copy.Insert(key);
                for (uint64_t key : keys) {
                    ASSERT_TRUE(copy.Contains(key)) << key;
                    ASSERT_EQ(set.Contains(key), expected.count(key) > 0) << key;
                }
            }
        }
    }
}

TEST(KeySet, EmptyContainsNothing) {
    const CKeySet set;
    for (uint64_t key : {uint64_t{0}, uint64_t{1}, ~uint64_t{0}})
        EXPECT_FALSE(set.Contains(key));
}

} // namespace
