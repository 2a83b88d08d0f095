#pragma once
#include <memory>
#include <string>

#include "data/byte_file.h"

// Opens path read-only and refuses other writers while it is open (share
// mode read); nullptr when it cannot be opened, a folder included.
std::unique_ptr<CByteFile> OpenSharedReadFile(const std::u16string& path);
