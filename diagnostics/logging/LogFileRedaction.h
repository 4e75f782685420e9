#pragma once

#include <string>
#include <string_view>

// What the log file and the console keep of a message: logs never hold save contents, access tokens,
// deep links or attribution data, and the file and the console echo are copies of the log, so the
// payload of the messages that the platform and save layers write about them is replaced by its size,
// "(N characters)". The payload is the whole text after the first of the markers below, to the end of
// the message (the lines after it included), or the value of a JSON member "kavenorAccessToken" (also
// in an escaped JSON text). Every other text is kept as it is. The source installs Redact as the
// engine log's console filter.
//   "[KavenorCloudSave]   base64String :QUJDRA==" -> "[KavenorCloudSave]   base64String :(8 characters)"
namespace LogFileRedaction {

// The markers of payload lines (cloud-save texts, deep links, attribution data).
inline constexpr std::string_view PAYLOAD_MARKERS[] = {
    "base64String :",  // a save slot's whole contents
    "base64String:",
    "LogBase64String",         // the copies of a cloud-save answer, as Base64
    "LogDecoded",              // the same copies, as hexadecimal
    "deepLinkURL=",            // a received deep link
    "deeplinkURL = ",          // an activated deep link
    "OnDeeplinkReceived: ",    // a deep link seen by the stand-alone platform
    "got conversion data = ",  // attribution data
    "got onAppOpenAttribution  = ",
};
inline constexpr std::string_view ACCESS_TOKEN_MEMBER = "kavenorAccessToken";

// The message as the log file writes it.
std::string Redact(std::string_view message);

}  // namespace LogFileRedaction
