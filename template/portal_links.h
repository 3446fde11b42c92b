// Portal links: small clips in the art that open the games portal in a new browser window with a
// tracking query telling which button, which game and which host.
#pragma once

#include <string>
#include <string_view>

#include "runtime/symbol.h"

namespace tmpl {

// The host part of a module's address ("scheme://host:port/path" gives "host:port"), made safe
// for a query: user information before an "@" is dropped and anything that cannot stand in a
// host name or port is percent-encoded. An address without "://" (the app's own folder) gives
// "app".
std::string sourceHost(std::string_view moduleAddress);

// The portal link of a button: base + "?utm_content=..." with the values as they stand. Empty
// when the base is not an http or https address, which is then never opened.
std::string portalLink(std::string_view base, std::string_view content, std::string_view medium,
                       std::string_view game, std::string_view host);

// The factory of a link clip class: on its first frame it takes the hand cursor and its click
// opens the portal link with this content value.
rt::ClipFactory linkClip(std::string content);

}  // namespace tmpl
