#pragma once
// The errors of the URL loading system: the NSURLErrorDomain codes the HTTP client reports, and the detail
// keys it fills.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/Error.h"

namespace platform {

inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";

// userInfo keys: the address of the failed request, and the HTTP status of a response that was refused.
inline constexpr const char* kErrorFailingURLStringKey = "NSErrorFailingURLStringKey";
inline constexpr const char* kResponseErrorCodeKey = "ResponseErrorCode";

inline constexpr int64_t kURLErrorUnknown = -1;
inline constexpr int64_t kURLErrorCancelled = -999;
inline constexpr int64_t kURLErrorBadURL = -1000;
inline constexpr int64_t kURLErrorTimedOut = -1001;
inline constexpr int64_t kURLErrorUnsupportedURL = -1002;
inline constexpr int64_t kURLErrorCannotFindHost = -1003;
inline constexpr int64_t kURLErrorCannotConnectToHost = -1004;
inline constexpr int64_t kURLErrorNetworkConnectionLost = -1005;
inline constexpr int64_t kURLErrorHTTPTooManyRedirects = -1007;
inline constexpr int64_t kURLErrorNotConnectedToInternet = -1009;
inline constexpr int64_t kURLErrorBadServerResponse = -1011;
inline constexpr int64_t kURLErrorCannotDecodeContentData = -1016;
inline constexpr int64_t kURLErrorSecureConnectionFailed = -1200;
inline constexpr int64_t kURLErrorServerCertificateUntrusted = -1202;
inline constexpr int64_t kURLErrorCannotCreateFile = -3000;
inline constexpr int64_t kURLErrorCannotWriteToFile = -3003;
inline constexpr int64_t kURLErrorCannotMoveFile = -3005;

// NSCocoaErrorDomain codes: a file operation that failed, and a body that is not JSON.
inline constexpr int64_t kFileNoSuchFileError = 4;
inline constexpr int64_t kFileWriteUnknownError = 512;
inline constexpr int64_t kPropertyListReadCorruptError = 3840;

class UrlError {
public:
    // An NSURLErrorDomain error with the platform's text for the code and the failing address.
    static Error make(int64_t code, std::string_view url);
    static std::string descriptionForCode(int64_t code);
};

}  // namespace platform
