/*
 * Runs Sign in with Apple from the request to the finished cloud credential. signInWithApple
 * leaves a fresh nonce in currentNonce_ before it sends the request, and the authorization
 * callback reads that same member later, so a second sign-in started in between replaces the nonce
 * of the first. Both callbacks report through loginBlock_, which stays stored between sign-ins.
 * With a usable token, the account name, e-mail and nickname are written to the sync configuration
 * before the block runs, so the block already finds them there.
 */
#include "app/sync/WVAppleSignInManager.h"

#include "app/sync/WVSyncConfig.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/UserDefaults.h"

std::string WVProposedNickName(std::string_view prefix) {
    platform::DateFormatter formatter;
    const auto language = platform::UserDefaults::standardUserDefaults().stringForKey("userLanguage").value_or("en");
    formatter.setLocale(platform::Locale(language));
    // Month and day take two digits each: on 9 March in English, the prefix "AppleUser" gives
    // "AppleUser0309".
    formatter.setDateFormat("MMdd");
    return std::string(prefix) + formatter.stringFromDate(platform::Clock::now());
}

void WVAppleSignInManager::signInWithAppleWithBlock(LoginBlock block) {
    // A null block leaves an earlier one in place instead of clearing it.
    if (block) loginBlock_ = std::move(block);
    signInWithApple();
}

void WVAppleSignInManager::signInWithApple() {
    currentNonce_ = randomNonce(kNonceLength);
    auto request = platform::AppleSignIn::createRequest();
    request.requestedScopes = {platform::kAppleIDScopeFullName, platform::kAppleIDScopeEmail};
    request.nonce = stringBySha256HashingString(currentNonce_);
    auto controller = std::make_shared<platform::AuthorizationController>(std::vector<platform::AppleIDRequest>{request});
    // weak_from_this gives an empty pointer unless a shared_ptr owns this manager, so one created
    // on the stack would never hear the answer.
    controller->setDelegate(weak_from_this());
    controller->performRequests();
}

std::string WVAppleSignInManager::randomNonce(size_t length) {
    return randomNonce(length, [](size_t count) { return platform::Crypto::randomBytes(count); });
}

std::string WVAppleSignInManager::randomNonce(size_t length, const RandomSource& source) {
    static_assert(kNonceAlphabet.size() == 64);
    std::string nonce;
    nonce.reserve(length);
    while (nonce.size() < length) {
        const platform::Data bytes = source(16);
        if (bytes.bytes.empty()) break;
        for (uint8_t byte : bytes.bytes) {
            if (nonce.size() == length) break;
            // 64 of the 256 byte values pass, so a round of 16 bytes yields about 4 characters and
            // a nonce of 32 takes about 8 rounds.
            if (byte < kNonceAlphabet.size()) nonce.push_back(kNonceAlphabet[byte]);
        }
    }
    return nonce;
}

std::string WVAppleSignInManager::stringBySha256HashingString(std::string_view text) {
    return platform::Crypto::sha256Hex(text);
}

void WVAppleSignInManager::authorizationControllerDidCompleteWithAuthorization(
    platform::AuthorizationController&, const platform::Authorization& authorization) {
    if (!authorization.appleIDCredential) return;
    const auto& apple = *authorization.appleIDCredential;
    if (!apple.identityToken) {
        if (loginBlock_) loginBlock_(std::nullopt, apple);
        return;
    }
    auto& config = *WVSyncConfig::config();
    config.setAccountName(std::string(kAccountName));
    // Apple sends the e-mail only at the first authorization, so an empty one must not wipe the
    // address kept since then.
    if (!apple.email.empty()) config.setUserEmail(apple.email);
    config.setCacheUserNickName(apple.fullName.nickname.empty() ? WVProposedNickName("AppleUser")
                                                                : apple.fullName.nickname);
    auto credential = platform::CloudAuth::oauthCredential(platform::kAppleAuthProviderID,
                                                           apple.identityToken->toString(), currentNonce_);
    if (loginBlock_) loginBlock_(credential, apple);
}

void WVAppleSignInManager::authorizationControllerDidCompleteWithError(platform::AuthorizationController&,
                                                                      const platform::Error&) {
    if (loginBlock_) loginBlock_(std::nullopt, std::nullopt);
}
