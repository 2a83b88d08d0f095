// A test driver: looks at and works the windows of other programs in the same
// Wine prefix, as a user's eyes and hands would. One command per input line
// (fields separated by tabs; \t, \n and \\ escaped), one JSON answer per line:
// {"ok":true,"result":...} or {"ok":false,"error":"..."}.
#include "commands.h"
#include "data/wide_utf8_win32.h"
#include "framework/wide_text.h"
#include "json.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

constexpr UINT kLineReady = WM_APP;
constexpr UINT kInputEnded = WM_APP + 1;

std::vector<std::wstring> SplitFields(const std::string& line) {
    std::vector<std::wstring> fields;
    std::string field;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.push_back(Utf8ToWide(field));
            field.clear();
        } else if (c == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            field += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else if (c != '\r') {
            field += c;
        }
    }
    fields.push_back(Utf8ToWide(field));
    return fields;
}

std::string Answer(const std::string& line, ProcessTable& processes) {
    try {
        std::vector<std::wstring> fields = SplitFields(line);
        const std::wstring name = fields.front();
        fields.erase(fields.begin());
        return "{\"ok\":true,\"result\":" + RunCommand(name, Args(std::move(fields)), processes) + "}";
    } catch (const std::exception& e) {
        return "{\"ok\":false,\"error\":" + json::Str(std::string(e.what())) + "}";
    }
}

} // namespace

int wmain() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    // The message queue must exist before the reader posts to it.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    const DWORD mainThread = GetCurrentThreadId();

    std::mutex lock;
    std::deque<std::string> lines;
    std::thread reader([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            {
                std::lock_guard<std::mutex> guard(lock);
                lines.push_back(line);
            }
            PostThreadMessageW(mainThread, kLineReady, 0, 0);
        }
        PostThreadMessageW(mainThread, kInputEnded, 0, 0);
    });
    reader.detach();

    ProcessTable processes;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == kInputEnded) break;
        if (msg.hwnd == nullptr && msg.message == kLineReady) {
            while (true) {
                std::string line;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    if (lines.empty()) break;
                    line = std::move(lines.front());
                    lines.pop_front();
                }
                const std::string answer = Answer(line, processes) + "\n";
                std::fwrite(answer.data(), 1, answer.size(), stdout);
                std::fflush(stdout);
            }
            continue;
        }
        DispatchMessageW(&msg);
    }
    std::fflush(stdout);
    // The reader thread may still sit in a blocking read.
    ExitProcess(0);
}
