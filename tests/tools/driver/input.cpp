/*
 * Turns mouse positions and key names into INPUT records and hands them to SendInput. Each public
 * function builds a complete batch first and sends it last, so a bad button or key name throws
 * before its own batch presses anything. PressKeys sends one batch per word, so words before a bad
 * one have already been typed. Mouse positions are pixels on the primary screen.
 */
#include "input.h"

#include <windows.h>

#include <cwctype>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

void Send(std::vector<INPUT>& inputs) {
    // One call inserts the batch without other input in between. A smaller count than asked for
    // means that some events were blocked, and it is treated as failure.
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        throw std::runtime_error("SendInput failed");
}

INPUT KeyInput(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT CharInput(wchar_t ch, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the scan code field holds a UTF-16 unit and the virtual key must stay
    // 0, so the character does not depend on the keyboard layout.
    input.ki.wScan = ch;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

WORD KeyCode(const std::wstring& name) {
    static const std::map<std::wstring, WORD> names = {
        {L"escape", VK_ESCAPE}, {L"return", VK_RETURN},  {L"enter", VK_RETURN},  {L"tab", VK_TAB},
        {L"space", VK_SPACE},   {L"backspace", VK_BACK}, {L"delete", VK_DELETE}, {L"home", VK_HOME},
        {L"end", VK_END},       {L"left", VK_LEFT},      {L"right", VK_RIGHT},   {L"up", VK_UP},
        {L"down", VK_DOWN},     {L"alt", VK_MENU},       {L"ctrl", VK_CONTROL},  {L"shift", VK_SHIFT},
        {L"prior", VK_PRIOR},   {L"next", VK_NEXT},      {L"insert", VK_INSERT}, {L"apps", VK_APPS},
    };
    std::wstring lower;
    for (wchar_t ch : name)
        lower += static_cast<wchar_t>(std::towlower(ch));
    if (auto found = names.find(lower); found != names.end()) return found->second;
    // Needs at least two characters, so that "f" alone remains the letter key. "f5" gives VK_F1 +
    // 4; "f0" and "f25" fall through to the error.
    if (lower.size() >= 2 && lower[0] == L'f') {
        const int number = _wtoi(lower.c_str() + 1);
        if (number >= 1 && number <= 24) return static_cast<WORD>(VK_F1 + number - 1);
    }
    // The virtual key of a letter or digit is its uppercase ASCII code, so "a" becomes 0x41.
    if (lower.size() == 1 && std::iswalnum(lower[0])) return static_cast<WORD>(std::towupper(lower[0]));
    throw std::runtime_error("unknown key name");
}

void AppendPoint(std::vector<INPUT>& inputs, int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 over the primary screen.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Half the width is added to round to the nearest unit: x 960 on a screen 1920 wide gives
    // 32768. The long long factor keeps the product from overflowing an int.
    input.mi.dx = static_cast<LONG>((x * 65536LL + width / 2) / width);
    input.mi.dy = static_cast<LONG>((y * 65536LL + height / 2) / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs.push_back(input);
}

} // namespace

void MoveMouse(int x, int y) {
    std::vector<INPUT> inputs;
    AppendPoint(inputs, x, y);
    Send(inputs);
}

void ClickMouse(int x, int y, const std::wstring& button, int count) {
    DWORD down = MOUSEEVENTF_LEFTDOWN, up = MOUSEEVENTF_LEFTUP;
    if (button == L"right") {
        down = MOUSEEVENTF_RIGHTDOWN;
        up = MOUSEEVENTF_RIGHTUP;
    } else if (button == L"middle") {
        down = MOUSEEVENTF_MIDDLEDOWN;
        up = MOUSEEVENTF_MIDDLEUP;
    } else if (button != L"left") {
        throw std::runtime_error("unknown mouse button");
    }
    std::vector<INPUT> inputs;
    AppendPoint(inputs, x, y);
    // A count of 2 sends one move and then down, up, down, up. All five go in one batch, so the
    // clicks follow closely enough to count as a double-click.
    for (int i = 0; i < count; ++i) {
        for (DWORD flag : {down, up}) {
            INPUT input{};
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = flag;
            inputs.push_back(input);
        }
    }
    Send(inputs);
}

void PressKeys(const std::wstring& keys) {
    std::wistringstream words(keys);
    std::wstring word;
    while (words >> word) {
        std::vector<INPUT> inputs;
        if (word.rfind(L"text:", 0) == 0) {
            for (wchar_t ch : word.substr(5)) {
                // ASCII letters and digits are sent as real key presses, with Shift around a
                // capital; other characters go as Unicode input. A blank cannot occur here, as it
                // ends the word; the key name "space" types one.
                if (std::iswalnum(ch) && ch < 128) {
                    const WORD vk = static_cast<WORD>(std::towupper(ch));
                    const bool shifted = std::iswupper(ch);
                    if (shifted) inputs.push_back(KeyInput(VK_SHIFT, false));
                    inputs.push_back(KeyInput(vk, false));
                    inputs.push_back(KeyInput(vk, true));
                    if (shifted) inputs.push_back(KeyInput(VK_SHIFT, true));
                } else {
                    inputs.push_back(CharInput(ch, false));
                    inputs.push_back(CharInput(ch, true));
                }
            }
        } else {
            std::vector<WORD> chord;
            size_t start = 0;
            while (true) {
                const size_t plus = word.find(L'+', start);
                // At the last part, npos as the length takes the rest of the word. An empty part,
                // as in "alt+", makes KeyCode throw before a key goes down.
                chord.push_back(
                    KeyCode(word.substr(start, plus == std::wstring::npos ? plus : plus - start)));
                if (plus == std::wstring::npos) break;
                start = plus + 1;
            }
            for (WORD vk : chord)
                inputs.push_back(KeyInput(vk, false));
            // Keys are released in reverse order, so "alt+F4" lets go of F4 while Alt is still
            // down, as a user would.
            for (auto it = chord.rbegin(); it != chord.rend(); ++it)
                inputs.push_back(KeyInput(*it, true));
        }
        Send(inputs);
    }
}
