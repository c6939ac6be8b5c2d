#include "host/platform/LinkOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "host/core/Log.h"

namespace ly {

namespace {
bool isWebLink(const std::string& url) {
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return true;
  Log::warning("platform", "not opening a link that is not http or https: " + url);
  return false;
}
}  // namespace

#ifdef __EMSCRIPTEN__

void openLinkInBrowser(const std::string& url) {
  if (!isWebLink(url)) return;
  // The link goes to the page as a string argument, never as script text.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
}

#else

void openLinkOnDesktop(const std::string& url) {
  if (!isWebLink(url)) return;
  // Everything the children need is made before forking: between fork and exec they only call
  // what is safe there. Two forks: the middle child exits at once and is reaped here, so the
  // opener never lingers as a zombie of the game.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
  pid_t child = fork();
  if (child < 0) {
    Log::warning("platform", "cannot start xdg-open for " + url);
  } else if (child == 0) {
    if (fork() == 0) {
      if (devnull >= 0) {
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
      }
      execvp("xdg-open", const_cast<char* const*>(argv));
      _exit(127);
    }
    _exit(0);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
  }
  if (devnull >= 0) close(devnull);
}

#endif

}  // namespace ly
