/*
 * Keeps a bare, non-owning pointer to the active service, null until SetActive installs one.
 */
#include "engine/platform/SocialLoginService.h"

namespace tg {

namespace {
SocialLoginService* g_active = nullptr;
}

SocialLoginService* SocialLoginService::Active() {
    return g_active;
}

void SocialLoginService::SetActive(SocialLoginService* service) {
    g_active = service;
}

}  // namespace tg
