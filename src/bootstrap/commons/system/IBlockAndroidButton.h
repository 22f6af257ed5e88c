#pragma once
// A screen component that handles the device's back key and can be told to
// ignore it for a while.

class IBlockAndroidButton {
public:
    virtual ~IBlockAndroidButton() = default;
    virtual bool BlockAndroidBackButton() const = 0;
    virtual void SetBlockAndroidBackButton(bool value) = 0;
};
