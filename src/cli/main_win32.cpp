#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_stdio.h"
#include "data/byte_file_win32.h"
#include "data/data_file_win32.h"
#include "data/text_codecs.h"

namespace {

std::u16string ToUtf16(const wchar_t* text) {
    std::u16string result;
    for (; *text; ++text)
        result += static_cast<char16_t>(*text);
    return result;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // UTF-8 bytes as they are, whatever the console's code page: no
    // translation of line ends or characters.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Utf16ToUtf8(ToUtf16(argv[i])));
    CliPlatform platform;
    const std::wstring path = DataFilePath();
    platform.defaultFile.assign(path.begin(), path.end());
    platform.open = OpenSharedReadFile;
    platform.defaultDecode = DecodeThreadAnsi;
    platform.today = LocalToday;
    return RunCliOnStdio(args, platform);
}
