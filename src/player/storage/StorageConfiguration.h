#pragma once
// A section of the master configuration (key "StorageConfiguration"): whether
// a stored player document that cannot be read stops the loading.

namespace Brask::Tezra::Configuration {

struct StorageConfiguration {
    bool ShowBlockingPopupUponLocalProgressLoadError = false;
    bool ShowBlockingPopupUponCloudProgressLoadError = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShowBlockingPopupUponLocalProgressLoadError", s.ShowBlockingPopupUponLocalProgressLoadError);
        v("ShowBlockingPopupUponCloudProgressLoadError", s.ShowBlockingPopupUponCloudProgressLoadError);
    }
};

}  // namespace Brask::Tezra::Configuration
