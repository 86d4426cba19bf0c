#pragma once
// One ad network as the format managers see it. One adapter object per network lives on the ads
// object and serves every format the managers set up on it; the base does nothing and has no
// ad of any format. A Create sets a format up (and may start a load), a Fetch starts a load, a
// Has tells whether an ad is loaded and can be shown now, a Show shows it (a banner or
// rectangle: makes it visible, loading it first when needed), a Hide hides it without releasing
// it, a Destroy releases it.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class KZADFrame : public rt::Behaviour {
public:
    virtual void CreateBanner() {}
    virtual void FetchBanner() {}
    virtual bool HasBanner() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}

    virtual void CreateMRec() {}
    virtual void FetchMRec() {}
    virtual bool HasMRec() { return false; }
    virtual void ShowMRec() {}
    virtual void HideMRec() {}
    virtual void DestroyMRec() {}

    virtual void CreateInterstitial() {}
    virtual void FetchInterstitial() {}
    virtual bool HasInterstitial() { return false; }
    virtual void ShowInterstitial() {}

    virtual void CreateRewardVideo() {}
    virtual void FetchRewardVideo() {}
    virtual bool HasRewardVideo() { return false; }
    virtual void ShowRewardVideo() {}

    virtual void CreateAppWall() {}
    virtual void FetchAppWall() {}
    virtual bool HasAppWall() { return false; }
    virtual void ShowAppWall() {}

    // The network's name for the driver ("A", "B", "C").
    virtual const char* NetworkName() const = 0;

    // The adapter of type T on `node`, added (and started) when it is not there yet, so that one
    // adapter per network serves every format.
    template <class T>
    static T* GetOrAdd(rt::Node& node) {
        if (T* found = node.GetComponent<T>()) return found;
        T* added = node.AddComponent<T>();
        static_cast<KZADFrame*>(added)->OnCreated();
        return added;
    }

protected:
    // Right after the adapter was added to the ads object.
    virtual void OnCreated() {}
};
