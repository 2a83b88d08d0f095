#pragma once

// Readies the C library's heap for one run of the command: memory freed
// stays for the next allocation instead of going back to the system, and the
// heap grows in one large step held in huge pages where the system allows
// them. An import of ten thousand contacts touches some ten megabytes of
// small allocations, and on some machines the first touches of small pages
// cost more than the work done in them (see CLargeMemory). Does nothing
// where the heap is not the C library's own (a sanitizer's, for one).
void ReadyHeapForOneRun();
