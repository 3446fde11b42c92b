// Portal links: the source host taken from a module's address and the link that is opened.
#include <gtest/gtest.h>

#include "template/portal_links.h"

namespace tmpl {
namespace {

TEST(PortalLinkTest, TheSourceHostIsTheAddressPartBetweenSchemeAndPath) {
  struct Case {
    const char* address;
    const char* host;
  };
  for (const Case& c : {
           Case{"https://games.example.org/modules/x.module", "games.example.org"},
           Case{"http://games.example.org:8080/m/x.module", "games.example.org:8080"},  // the port stays
           Case{"https://games.example.org", "games.example.org"},
           Case{"http://[::1]:8000/x", "[::1]:8000"},
           Case{"https://user:secret@host.example/x", "host.example"},  // no user information leaks
           Case{"https://evil.example&utm_source=x/y", "evil.example%26utm%5Fsource%3Dx"},
           Case{"http://a b/c", "a%20b"},
           Case{"modules/- Wistmoor.png.module", "app"},  // the app's own folder
           Case{"", "app"},
       }) {
    EXPECT_EQ(sourceHost(c.address), c.host) << c.address;
  }
}

TEST(PortalLinkTest, TheLinkAppendsTheQueryWithItsValuesAsTheyStand) {
  EXPECT_EQ(portalLink("https://portal.example.org/", "ingame|logo", "tag", "brandoweth", "app"),
            "https://portal.example.org/?utm_content=ingame|logo&utm_medium=tag&utm_campaign=brandoweth&utm_source=app");
  EXPECT_EQ(portalLink("http://p.example/", "endscreen|more", "m", "tolvenmark", "h:1"),
            "http://p.example/?utm_content=endscreen|more&utm_medium=m&utm_campaign=tolvenmark&utm_source=h:1");
}

TEST(PortalLinkTest, OnlyWebAddressesAreOpened) {
  for (const char* base : {"file:///etc/", "javascript:alert(1)//", "-oProxyCommand=x/", "portal.example.org/", ""}) {
    EXPECT_EQ(portalLink(base, "ingame|more", "m", "g", "h"), "") << base;
  }
}

}  // namespace
}  // namespace tmpl
