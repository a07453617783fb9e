#pragma once

namespace vanteo {

// Waits until `descriptor` has something to read (or its end, or an error) or a stop is
// requested: false for the stop. Answers at once when no StopRequests lives.
bool WaitForInputOrStop(int descriptor);

}  // namespace vanteo
