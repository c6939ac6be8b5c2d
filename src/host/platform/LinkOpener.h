#pragma once
#include <string>

namespace ly {

// Hands a web link to the desktop's opener (xdg-open) without a shell, the link as one argument,
// and does not wait for it. Only http and https links are opened.
void openLinkOnDesktop(const std::string& url);

// The browser build's opener: the link in a new tab that has no hold on the game's page
// (noopener, no referrer). Only http and https links are opened.
void openLinkInBrowser(const std::string& url);

}  // namespace ly
