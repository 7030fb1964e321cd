#pragma once
// Memory for the objects a flowchart holds one of for every block and line
// (the blocks, the lines and their canvas elements). A flowchart of tens of
// thousands of blocks holds tens of megabytes of them; taken from the
// general heap, each 4 KiB page of it costs a page fault when it is first
// written, and on a virtual machine a fault costs several microseconds.
// This memory comes from the system in pieces of 8 MiB, asked for with
// large pages where the system offers them (Linux's transparent huge pages
// in "madvise" mode), so such a load faults a few times per piece instead.
// Freed objects are kept for the next of their size.
//
// The resource lives as long as the program and is never released, so an
// object taken from it may outlive anything else; it is synchronized, like
// the general heap.
#include <memory_resource>

namespace platform {

std::pmr::memory_resource &bulkMemory();

} // namespace platform
