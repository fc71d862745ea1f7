#include "platform/services/UrlError.h"

namespace platform {

Error UrlError::make(int64_t code, std::string_view url) {
    Dict info;
    if (!url.empty()) info.set(kErrorFailingURLStringKey, std::string(url));
    return Error(kURLErrorDomain, code, descriptionForCode(code), std::move(info));
}

std::string UrlError::descriptionForCode(int64_t code) {
    switch (code) {
        case kURLErrorCancelled: return "cancelled";
        case kURLErrorBadURL: return "bad URL";
        case kURLErrorTimedOut: return "The request timed out.";
        case kURLErrorUnsupportedURL: return "unsupported URL";
        case kURLErrorCannotFindHost: return "A server with the specified hostname could not be found.";
        case kURLErrorCannotConnectToHost: return "Could not connect to the server.";
        case kURLErrorNetworkConnectionLost: return "The network connection was lost.";
        case kURLErrorHTTPTooManyRedirects: return "too many HTTP redirects";
        case kURLErrorNotConnectedToInternet: return "The Internet connection appears to be offline.";
        case kURLErrorBadServerResponse: return "The server response was bad.";
        case kURLErrorCannotDecodeContentData: return "The data couldn't be decoded.";
        case kURLErrorSecureConnectionFailed: return "A TLS error caused the secure connection to fail.";
        case kURLErrorServerCertificateUntrusted: return "The certificate for this server is invalid.";
        case kURLErrorCannotCreateFile: return "The file could not be created.";
        case kURLErrorCannotWriteToFile: return "The file could not be written.";
        case kURLErrorCannotMoveFile: return "The file could not be moved.";
        default: return "An unknown error occurred.";
    }
}

}  // namespace platform
