// Counting heap allocations over a stretch of a test, to hold code to "allocates
// nothing" promises. Under AddressSanitizer its allocator hooks do the counting;
// elsewhere a replaced global operator new does (one for the whole test program).
#pragma once

namespace tp::test {

void start_counting_allocations();
// The allocations since the start call.
long stop_counting_allocations();

}  // namespace tp::test
