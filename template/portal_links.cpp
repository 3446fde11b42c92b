/*
 * Turns a click on a link clip into an opened browser address. The clip's root supplies the game
 * name and the module address, the address is cut down to a host, and both go into the query
 * beside the clip's own content value. An empty link means nothing is opened.
 */
#include "template/portal_links.h"

#include <cctype>

#include "playnook/settings.h"
#include "template/prop_clip.h"

namespace tmpl {
namespace {

bool hostCharacter(unsigned char c) {
  return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
}

// The link clip's click handler.
class PortalLink : public PropClip {
 public:
  PortalLink(std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol, std::string content)
      : PropClip(std::move(library), symbol, {}), content_(std::move(content)) {
    setFrameAction(1, [this] {
      setButtonMode(true);
      addListener(rt::EventType::Click, this, &PortalLink::mgameClick);
    });
  }

  void mgameClick() {
    GameRoot* game = root<GameRoot>();
    if (game == nullptr) return;
    const std::string link = portalLink(playnook::settings::kPortalBase, content_, playnook::settings::kPortalMedium,
                                        game->gameName, getHost1(*game));
    if (!link.empty()) game->screen().services().openUrl(link);
  }
  static std::string getHost1(const GameRoot& game) { return sourceHost(game.moduleAddress()); }

 private:
  std::string content_;
};

}  // namespace

std::string sourceHost(std::string_view address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string_view::npos) return "app";
  std::string_view rest = address.substr(scheme + 3);
  // With no slash after the host, find gives npos and substr keeps the whole rest.
  rest = rest.substr(0, rest.find('/'));
  // The last @ counts, so "a@b@host" leaves "host". The path is already gone, so an @ inside it
  // cannot be mistaken for this one.
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  static const char* hex = "0123456789ABCDEF";
  std::string host;
  for (unsigned char c : rest) {
    if (hostCharacter(c)) {
      host += static_cast<char>(c);
    } else {
      host += '%';
      // High four bits first, then the low four: a space, 0x20, becomes %20.
      host += hex[c >> 4];
      host += hex[c & 15];
    }
  }
  return host;
}

std::string portalLink(std::string_view base, std::string_view content, std::string_view medium,
                       std::string_view game, std::string_view host) {
  if (!base.starts_with("http://") && !base.starts_with("https://")) return {};
  std::string link(base);
  // The first key brings the question mark, so the base has to come without a query of its own.
  for (auto [key, value] : {std::pair{"?utm_content=", content}, {"&utm_medium=", medium},
                            {"&utm_campaign=", game}, {"&utm_source=", host}}) {
    link += key;
    link += value;
  }
  return link;
}

rt::ClipFactory linkClip(std::string content) {
  return [content = std::move(content)](std::shared_ptr<const rt::Library> library, const rt::Symbol& symbol) {
    // Content is copied, not moved, because one factory can build several clips.
    return rt::Owned<rt::Clip>(new PortalLink(std::move(library), symbol, content));
  };
}

}  // namespace tmpl
