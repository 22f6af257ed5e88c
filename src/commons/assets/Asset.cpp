/*
 * Builds assets by moving the name and bytes into them, so a caller that moves its buffer pays for
 * no copy. Neither factory checks the bytes, and Text makes a new string per call.
 */
#include "commons/assets/Asset.h"

namespace Brask::Frameworks::Assets {

Asset::Asset(std::string name, std::vector<uint8_t> bytes) : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

Asset::~Asset() = default;

std::shared_ptr<Asset> Asset::Create(std::string name, std::vector<uint8_t> bytes) {
    return std::make_shared<Asset>(std::move(name), std::move(bytes));
}

std::string TextAsset::Text() const { return std::string(Bytes().begin(), Bytes().end()); }

std::shared_ptr<TextAsset> TextAsset::Create(std::string name, std::vector<uint8_t> bytes) {
    return std::make_shared<TextAsset>(std::move(name), std::move(bytes));
}

}  // namespace Brask::Frameworks::Assets
