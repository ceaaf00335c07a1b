/*
 * Wraps one socket descriptor and closes it when the holder is destroyed or move-assigned over; -1
 * marks an empty holder.
 */
#include "prise_tcp.h"

#include <unistd.h>

#include <system_error>

namespace tandik {

PriseTcp& PriseTcp::operator=(PriseTcp&& autre) noexcept {
  if (this != &autre) {
    if (descripteur_ >= 0) ::close(descripteur_);
    descripteur_ = autre.descripteur_;
    // The source is left at -1, so its destructor closes nothing and the descriptor is closed only
    // once.
    autre.descripteur_ = -1;
  }
  return *this;
}

PriseTcp::~PriseTcp() {
  if (descripteur_ >= 0) ::close(descripteur_);
}

std::string descriptionErreur(int code) { return std::generic_category().message(code); }

}  // namespace tandik
