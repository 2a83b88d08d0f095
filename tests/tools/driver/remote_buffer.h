// Memory inside another process, for window messages whose arguments are
// pointers: the target process can only read and write its own memory.
#pragma once

#include "framework/unique_handle.h"

#include <cstddef>

class RemoteBuffer {
  public:
    RemoteBuffer(HWND window, size_t size);
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer();

    void Write(const void* data, size_t size, size_t offset = 0);
    void Read(void* data, size_t size, size_t offset = 0) const;
    // Address in the target process, for the message's arguments.
    char* At(size_t offset = 0) const { return static_cast<char*>(memory_) + offset; }

  private:
    UniqueHandle process_;
    void* memory_ = nullptr;
    size_t size_ = 0;
};
