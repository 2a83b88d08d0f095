#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One person of the data file.
struct CItem {
    int32_t m_nNumber = 0;
    std::u16string m_strName;
    int32_t m_nDay = 0;
    int32_t m_nMonth = 0;
    int32_t m_nYear = 0;
    bool m_bMale = true;
    std::u16string m_strEmail;
};

// The records in file order; owned here, list rows only point at them.
using CItemArray = std::vector<std::unique_ptr<CItem>>;
