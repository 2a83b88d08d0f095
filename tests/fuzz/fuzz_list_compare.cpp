// Fuzz target: the list's comparison of two cell texts, with every sort
// parameter. Checks that it is a consistent order for each parameter
// (antisymmetric, reflexive, transitive over every triple of the texts),
// that descending is ascending turned round, that kind 1 orders by the
// number of the digits and kind 2 by the texts with A-Z folded (each against
// a plain computation of its own), that sorting by it agrees with sorting by
// those plain keys, and that fennora-cli's 64-bit shortcut for kind 1 agrees
// with it.
//
// Input: byte 0 chooses how bytes become texts (see TextFromBytes), bytes
// 1-8 are one more sort parameter to try, the rest are the texts, separated
// by LF bytes (at most 8 texts).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "data/list_compare.h"
#include "fuzz_support.h"

namespace {

constexpr size_t kHeaderSize = 9;
constexpr size_t kMaxTexts = 8;
// Both kinds, each ascending and descending.
constexpr intptr_t kParams[] = {SortKindNumber, -SortKindNumber, SortKindText, -SortKindText};

// Kind 1's key, computed plainly: all decimal digits of the text without
// the leading zeros; a longer digit string is the larger number.
std::u16string DigitKey(std::u16string_view text) {
    std::u16string digits;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9' && !(digits.empty() && c == u'0')) digits += c;
    }
    return digits;
}

int CompareDigitKeys(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Kind 2's key: the text with A-Z folded to a-z, compared by code unit.
std::u16string FoldedKey(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return folded;
}

// A text with its plain keys, each computed once.
struct Keyed {
    std::u16string text;
    std::u16string digits;
    std::u16string folded;
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The comparison is an order on the texts under param: antisymmetric,
// reflexive and transitive.
void CheckOrder(const std::vector<Keyed>& texts, intptr_t param) {
    const size_t n = texts.size();
    std::vector<int> c(n * n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j)
            c[i * n + j] = Sign(CompareCellTexts(texts[i].text, texts[j].text, param));
    }
    auto pair = [&](size_t i, size_t j) {
        return Shown(texts[i].text) + " and " + Shown(texts[j].text) + ", parameter " + std::to_string(param);
    };
    for (size_t i = 0; i < n; ++i) {
        FUZZ_CHECK(c[i * n + i] == 0, "a text against itself: " + pair(i, i));
        for (size_t j = 0; j < n; ++j) {
            FUZZ_CHECK(c[i * n + j] == -c[j * n + i], "not antisymmetric: " + pair(i, j));
            for (size_t k = 0; k < n; ++k) {
                if (c[i * n + j] <= 0 && c[j * n + k] <= 0) {
                    const int expected = std::min(c[i * n + j], c[j * n + k]);
                    FUZZ_CHECK(c[i * n + k] <= expected,
                               "not transitive: " + pair(i, j) + ", then " + Shown(texts[k].text));
                }
            }
        }
    }
}

// The order a stable sort gives under a "goes first" rule.
template <class Less> std::vector<size_t> SortedOrder(size_t n, Less less) {
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

void CheckPair(const Keyed& a, const Keyed& b, intptr_t extra) {
    auto shown = [&] { return Shown(a.text) + " and " + Shown(b.text); };
    const int number = CompareCellTexts(a.text, b.text, SortKindNumber);
    const int text = CompareCellTexts(a.text, b.text, SortKindText);
    // Each kind answers -1, 0 or 1, descending the other way round.
    for (int kind : {SortKindNumber, SortKindText}) {
        const int ascending = CompareCellTexts(a.text, b.text, kind);
        FUZZ_CHECK(ascending >= -1 && ascending <= 1, "kind " + std::to_string(kind) + ": " + shown());
        FUZZ_CHECK(CompareCellTexts(a.text, b.text, -kind) == -ascending,
                   "descending, kind " + std::to_string(kind));
    }
    FUZZ_CHECK(number == CompareDigitKeys(a.digits, b.digits), "kind 1: " + shown());
    FUZZ_CHECK(text == Sign(a.folded.compare(b.folded)), "kind 2: " + shown());
    FUZZ_CHECK(number == CompareDigitNumbers(a.text, b.text) && text == CompareFoldedText(a.text, b.text),
               "the kinds on their own");
    // fennora-cli's 64-bit shortcut for kind 1, where it applies.
    uint64_t va = 0, vb = 0;
    const bool fitA = DigitNumberValue(a.text, va), fitB = DigitNumberValue(b.text, vb);
    FUZZ_CHECK(fitA == (a.digits.size() <= 19) && fitB == (b.digits.size() <= 19),
               "fits 64 bits: " + shown());
    if (fitA && fitB) FUZZ_CHECK(number == (va < vb ? -1 : (va > vb ? 1 : 0)), "64-bit values: " + shown());
    // Any other parameter finds every pair equal.
    const bool known = extra == 1 || extra == -1 || extra == 2 || extra == -2;
    const int other = CompareCellTexts(a.text, b.text, extra);
    if (known)
        FUZZ_CHECK(other == (extra < 0 ? -1 : 1) * (extra == 1 || extra == -1 ? number : text), "parameter");
    else
        FUZZ_CHECK(other == 0, "parameter " + std::to_string(extra) + ": " + shown());
}

void CheckSorting(const std::vector<Keyed>& texts) {
    const size_t n = texts.size();
    for (intptr_t param : kParams) {
        const std::vector<size_t> byComparison = SortedOrder(
            n, [&](size_t a, size_t b) { return CompareCellTexts(texts[a].text, texts[b].text, param) < 0; });
        const bool descending = param < 0;
        const std::vector<size_t> byKeys = SortedOrder(n, [&](size_t a, size_t b) {
            size_t x = a, y = b;
            if (descending) std::swap(x, y);
            if (param == SortKindNumber || param == -SortKindNumber)
                return CompareDigitKeys(texts[x].digits, texts[y].digits) < 0;
            return texts[x].folded < texts[y].folded;
        });
        FUZZ_CHECK(byComparison == byKeys, "sorting disagrees, parameter " + std::to_string(param));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderSize) return -1;
    const TextForm form = TextFormFrom(data[0]);
    int64_t extra = 0;
    std::memcpy(&extra, data + 1, sizeof extra);
    const std::string_view rest(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);
    std::vector<Keyed> texts;
    for (std::string_view piece : SplitBytes(rest, '\n', kMaxTexts)) {
        std::u16string text = TextFromBytes(piece, form);
        std::u16string digits = DigitKey(text), folded = FoldedKey(text);
        texts.push_back({std::move(text), std::move(digits), std::move(folded)});
    }

    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = 0; j < texts.size(); ++j)
            CheckPair(texts[i], texts[j], static_cast<intptr_t>(extra));
    }
    for (intptr_t param : kParams)
        CheckOrder(texts, param);
    CheckSorting(texts);
    return 0;
}
