/*
 * Owns a block of memory in the process that a window belongs to, and copies bytes to and from it.
 * The constructor throws unless the process can be opened and the block allocated, so a finished
 * object has both. Write and Read check the range against size_ and treat a partial copy as a
 * failure.
 */
#include "remote_buffer.h"

#include <stdexcept>

RemoteBuffer::RemoteBuffer(HWND window, size_t size) : size_(size) {
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(window, &pid)) throw std::runtime_error("no such window");
    process_ =
        UniqueHandle(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
    if (!process_) throw std::runtime_error("cannot open the window's process");
    memory_ = VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!memory_) throw std::runtime_error("cannot allocate memory in the window's process");
}

RemoteBuffer::~RemoteBuffer() {
    // MEM_RELEASE requires a size of 0 and frees the whole block. process_ is still open here,
    // because members are destroyed after this body has run.
    if (memory_) VirtualFreeEx(process_.get(), memory_, 0, MEM_RELEASE);
}

void RemoteBuffer::Write(const void* data, size_t size, size_t offset) {
    if (offset + size > size_) throw std::runtime_error("remote write out of range");
    SIZE_T done = 0;
    if (!WriteProcessMemory(process_.get(), At(offset), data, size, &done) || done != size)
        throw std::runtime_error("cannot write the window's process memory");
}

void RemoteBuffer::Read(void* data, size_t size, size_t offset) const {
    if (offset + size > size_) throw std::runtime_error("remote read out of range");
    SIZE_T done = 0;
    if (!ReadProcessMemory(process_.get(), At(offset), data, size, &done) || done != size)
        throw std::runtime_error("cannot read the window's process memory");
}
