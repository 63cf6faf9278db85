// The message the remote link's threads post to the main frame; its handler
// runs on the user-interface thread.
#pragma once

#include <cstdint>

// lParam 1 the remote module is connected, 0 it is not.
inline constexpr uint32_t WM_REMOTE_CONNECTION = 1236;
