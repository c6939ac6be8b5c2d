#include "host/platform/LinkOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/core/Log.h"

namespace ly {

void openLinkOnDesktop(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Log::warning("platform", "not opening a link that is not http or https: " + url);
    return;
  }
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

}  // namespace ly
