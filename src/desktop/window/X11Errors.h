#pragma once

namespace desktop {

/// By default Xlib ends the process over any request that the server refuses, as when a GL driver is missing. After
/// this the call just fails.
void surviveX11Errors();

}  // namespace desktop
