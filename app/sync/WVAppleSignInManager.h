#pragma once
// WVAppleSignInManager: one Sign in with Apple request, turned into a credential of the cloud account service.
// A one-time random text (the nonce) protects the exchange: the request carries its SHA-256 digest and the
// cloud credential the nonce itself, so that the cloud service can match the two. A new nonce is made for
// every request and kept only for its attempt. What Apple tells of the person (the e-mail, the nickname part
// of the name, else a proposed "AppleUser" and the day) goes into the sync configuration.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/services/AppleSignIn.h"
#include "platform/services/CloudAuth.h"

class WVAppleSignInManager : public platform::AuthorizationControllerDelegate,
                             public std::enable_shared_from_this<WVAppleSignInManager> {
public:
    // The nonce's alphabet: the digits, the upper-case letters without "W", the lower-case letters, "-", "."
    // and "_" (64 characters).
    static constexpr std::string_view kNonceAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    static constexpr size_t kNonceLength = 32;
    static constexpr const char* kAccountName = "Apple id";

    // The cloud credential (none when Apple gave none) and Apple's own credential (none after an error).
    using LoginBlock = std::function<void(const std::optional<platform::CloudAuthCredential>& credential,
                                          const std::optional<platform::AppleIDCredential>& appleCredential)>;
    // Where the nonce's random bytes come from: the system's secure source, or one a test gives.
    using RandomSource = std::function<platform::Data(size_t count)>;

    // Stores the block when one is given, then signInWithApple.
    void signInWithAppleWithBlock(LoginBlock block);
    // A new nonce and the request: full name and e-mail, the nonce's digest.
    void signInWithApple();

    // A text of the length, each character uniform over the alphabet: rounds of 16 secure random bytes, a byte
    // kept only when it is below 64 (the character at that index), the others discarded.
    static std::string randomNonce(size_t length);
    static std::string randomNonce(size_t length, const RandomSource& source);
    // SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
    static std::string stringBySha256HashingString(std::string_view text);

    const std::string& currentNonce() const { return currentNonce_; }

    // The controller's answers: an Apple ID credential (another kind is ignored), or an error.
    void authorizationControllerDidCompleteWithAuthorization(platform::AuthorizationController& controller,
                                                            const platform::Authorization& authorization) override;
    void authorizationControllerDidCompleteWithError(platform::AuthorizationController& controller,
                                                    const platform::Error& error) override;

private:
    std::string currentNonce_;
    LoginBlock loginBlock_;
};

// "AppleUser" / "iCloudUser" and today's month and day ("MMdd") in the app language's locale.
std::string WVProposedNickName(std::string_view prefix);
