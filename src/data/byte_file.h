#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// A source of text units (bytes, or UTF-16 code units) read in order.
template <class Unit> class CUnitFile {
  public:
    virtual ~CUnitFile() = default;
    // Reads up to count units into buffer; fewer only at the end of the file.
    // Throws CReadError when the file cannot be read.
    virtual int Read(Unit* buffer, int count) = 0;
};

// A file open for reading, as raw bytes.
class CByteFile : public CUnitFile<char> {
  public:
    // Starts reading from the first byte again. Throws CReadError when the
    // file cannot go back.
    virtual void Rewind() = 0;
};

class CReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Opens a file for reading; nullptr when it cannot be opened.
using ByteFileOpener = std::function<std::unique_ptr<CByteFile>(const std::u16string& path)>;
