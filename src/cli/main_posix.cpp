/*
 * Fills a CliPlatform with Linux and C library services and passes it with the arguments to
 * RunCliOnStdio, whose result is the exit status. The heap is readied before the first argument is
 * copied. The default data file is sought beside the executable, not in the working directory.
 */
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "cli/cli_stdio.h"
#include "cli/code_page_iconv.h"
#include "cli/read_ahead_file.h"
#include "cli/run_heap.h"
#include "data/byte_file_stdio.h"
#include "data/data_file_store_posix.h"
#include "data/text_codecs.h"

namespace {

// The folder of the running program, with its final slash.
std::string ProgramFolder(const char* argv0) {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path silently, so a result filling all 4096 bytes counts as cut and
    // argv[0] serves instead.
    if (length > 0 && static_cast<size_t>(length) < path.size())
        path.resize(static_cast<size_t>(length));
    else
        path = argv0 ? argv0 : "";
    const size_t slash = path.rfind('/');
    // "/opt/x/prog" gives "/opt/x/"; without a slash the empty result makes the file name relative
    // to the working directory.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The whole file at path (UTF-16, given to the C library as UTF-8).
bool WriteWholeFile(const std::u16string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(Utf16ToUtf8(path).c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose writes out what is still buffered and can fail after a full fwrite; tested first, it
    // runs either way.
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    ReadyHeapForOneRun();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CliPlatform platform;
    platform.defaultFile = Utf8ToUtf16(ProgramFolder(argc > 0 ? argv[0] : nullptr) + "Fennora.ini");
    platform.open = [](const std::u16string& path) { return ReadAhead(OpenStdioFile(path)); };
    platform.openWhole = OpenStdioFile;
    platform.defaultDecode = DecodeWindows1252;
    platform.defaultSplitsOnBytes = true;
    platform.codePage = IconvDecoder;
    platform.defaultEncode = EncodeWindows1252;
    platform.store = PosixDataFileStore();
    platform.today = LocalToday;
    platform.now = [] { return static_cast<int64_t>(std::time(nullptr)); };
    platform.writeFile = WriteWholeFile;
    return RunCliOnStdio(args, platform);
}
