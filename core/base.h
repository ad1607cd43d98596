#pragma once

// Root of most engine classes: it only makes destruction through a base
// pointer safe.
class CBase {
public:
    CBase() = default;
    CBase(const CBase&) = default;
    CBase& operator=(const CBase&) = default;
    virtual ~CBase() = default;
};
