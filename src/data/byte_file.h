#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// A file open for reading, as raw bytes.
class CByteFile {
  public:
    virtual ~CByteFile() = default;
    // Reads up to size bytes into buffer; fewer only at the end of the file.
    // Throws CReadError when the file cannot be read.
    virtual int Read(char* buffer, int size) = 0;
};

class CReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Opens a file for reading; nullptr when it cannot be opened.
using ByteFileOpener = std::function<std::unique_ptr<CByteFile>(const std::u16string& path)>;
