#pragma once
// Offers for tests: the saved record held in memory, a hand-set clock, and offers made from a
// template with both.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "player/sections/store/offers/ActiveOffers.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Offers::Tests {

class MemoryOfferData final : public OfferDataProvider {
public:
    std::shared_ptr<Store::Offers::PersistentActiveOffersData> data =
        std::make_shared<Store::Offers::PersistentActiveOffersData>();
    std::shared_ptr<Store::Offers::PersistentActiveOffersData> Value() const override { return data; }
};

class CountingStorage final : public Commons::Persistence::IPlayerDataStorageController {
public:
    int saves = 0;
    void SaveToLocalStorage() override { ++saves; }
};

// The services an offer is made with, shared by the offers of one test.
struct OfferServices {
    std::shared_ptr<MemoryOfferData> data = std::make_shared<MemoryOfferData>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    // The offer configuration as set by the test; it starts with no templates.
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<OfferDataConfiguration>>
        configuration = [] {
            auto section = std::make_shared<
                Commons::Configuration::Testing::FakeConfigurationDataProvider<OfferDataConfiguration>>();
            section->value.OfferTemplates.clear();
            section->value.OfferSetTemplates.clear();
            return section;
        }();

    OfferFactory Factory() const { return OfferFactory(time, configuration, data, storage); }

    template <class T>
    std::shared_ptr<T> Make(std::shared_ptr<const OfferTemplateBase> offerTemplate) const {
        auto offer = std::make_shared<T>(std::move(offerTemplate), data, time, storage);
        offer->Initialize();
        return offer;
    }
};

inline std::shared_ptr<OfferTemplate> SingleTemplate(std::string id, std::string productId = {},
                                                     std::optional<std::vector<OfferCondition>> conditions = {}) {
    auto offerTemplate = std::make_shared<OfferTemplate>();
    offerTemplate->Id = std::move(id);
    offerTemplate->OfferProduct.ProductId = std::move(productId);
    offerTemplate->Conditions = std::move(conditions);
    return offerTemplate;
}

inline OfferProduct Product(std::string id, std::string storeProductId) {
    OfferProduct product;
    product.Id = std::move(id);
    product.ProductId = std::move(storeProductId);
    return product;
}

inline std::shared_ptr<OfferSetTemplate> SetTemplate(std::string id, std::vector<OfferProduct> products = {}) {
    auto offerTemplate = std::make_shared<OfferSetTemplate>();
    offerTemplate->Id = std::move(id);
    offerTemplate->Products = std::move(products);
    return offerTemplate;
}

// A single offer with services of its own.
inline std::shared_ptr<Offer> MakeOffer(std::string id, std::string productId = {},
                                        std::optional<std::vector<OfferCondition>> conditions = {}) {
    return OfferServices{}.Make<Offer>(SingleTemplate(std::move(id), std::move(productId), std::move(conditions)));
}

// An offer set with services of its own; `offerTemplate` may still be changed afterwards.
inline std::shared_ptr<OfferSet> MakeOfferSet(std::shared_ptr<OfferSetTemplate> offerTemplate) {
    return OfferServices{}.Make<OfferSet>(std::move(offerTemplate));
}

}  // namespace Brask::Tezra::Offers::Tests
