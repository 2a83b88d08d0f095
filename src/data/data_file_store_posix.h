#pragma once
#include "data/data_file_writer.h"

// The data file in the POSIX file system: read whole; saved through a new
// file in the same folder, flushed to disk and renamed over the old one, the
// old contents kept as a hard link (or a copy) named path + ".bak".
DataFileStore PosixDataFileStore();
