/*
 * Instantiates the JSON record macro for the five mailbox records and decodes downloaded pictures.
 */
#include "social/mailbox/MailboxMessages.h"

#include "engine/Debug.h"
#include "engine/ui/ImageDecoding.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Mailbox {

TEZRA_JSON_RECORD_IMPL(GoToActionAttachment)
TEZRA_JSON_RECORD_IMPL(ImageUrlAttachment)
TEZRA_JSON_RECORD_IMPL(SignatureSender)
TEZRA_JSON_RECORD_IMPL(PlayerSender)
TEZRA_JSON_RECORD_IMPL(ClanSender)

Texture2DAttachment Texture2DAttachment::FromDownload(std::span<const uint8_t> bytes, std::string name) {
    std::string failure;
    // The attachment is returned whether or not decoding worked, so callers must check Texture
    // before using it; failure receives the reason for the log.
    Texture2DAttachment attachment{Engine::ImageDecoding::Decode(bytes, name, failure)};
    if (!attachment.Texture) Engine::Debug::LogWarning("Mailbox: picture " + name + " not shown: " + failure);
    return attachment;
}

}  // namespace Brask::Tezra::Mailbox
