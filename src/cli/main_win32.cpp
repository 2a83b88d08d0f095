/*
 * Fills a CliPlatform with Windows services and passes it to RunCliOnStdio, whose result is the
 * exit status. Both streams turn binary before anything is written, as text mode would make "\r\n"
 * of each "\n". Arguments arrive as wide text and are converted to the UTF-8 that RunCli expects.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "cli/cli_stdio.h"
#include "data/byte_file_win32.h"
#include "data/code_page_win32.h"
#include "data/data_file_store_win32.h"
#include "data/data_file_win32.h"
#include "data/wide_utf8_win32.h"
#include "framework/wide_text.h"

namespace {

// The whole file at path.
bool WriteWholeFile(const std::u16string& path, std::string_view bytes) {
    std::FILE* file = _wfopen(AsWide(path.c_str()), L"wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that it happens even after a short write; its own failure counts as
    // well.
    return std::fclose(file) == 0 && written;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // UTF-8 bytes as they are, whatever the console's code page: no
    // translation of line ends or characters.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(WideToUtf8(argv[i]));
    CliPlatform platform;
    platform.defaultFile = ToU16(DataFilePath());
    // No read-ahead wraps this opener, so openWhole has nothing different to offer and stays
    // empty.
    platform.open = OpenSharedReadFile;
    platform.defaultDecode = DecodeThreadAnsi;
    platform.codePage = CodePageDecoder;
    platform.defaultEncode = EncodeThreadAnsi;
    platform.codePageEncoder = CodePageEncoder;
    platform.store = Win32DataFileStore();
    platform.today = LocalToday;
    platform.now = [] { return static_cast<int64_t>(std::time(nullptr)); };
    platform.writeFile = WriteWholeFile;
    return RunCliOnStdio(args, platform);
}
