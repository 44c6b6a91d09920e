// The address scheme under which the engine is given the explanation of a
// page it cannot show: "<scheme>:" followed by the page's URI as the engine
// had it. The program serves it (UnreadablePage.h); the web process asks
// for it (WebProcessPages.cpp).
#pragma once

namespace fxgtk {

constexpr char kExplanationScheme[] = "velmora-explanation";

}  // namespace fxgtk
