#pragma once

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/KeyValueFileStore.h"

#include <mmdeviceapi.h>

#include <memory>

// "render.txt" and "capture.txt" tell the client which hardware carries the product's processing objects. A line is a
// hardware id and, at first, the endpoint's kind; later the status that the client last sent.
namespace ZentrelRPC
{
struct CKeyValueStoreHolder
{
    std::unique_ptr<CKeyValueFileStore> store;
    // Whether endpoints are expected to carry the product's owner tag.
    bool mustUseProductId = false;
};

// When either file is missing, adds the missing lines to both.
void EnsureEndpointStatusFiles(const CKeyValueStoreHolder& holder);

// A line too long for a status changes nothing.
bool UpdateOptimizationStatus(const CKeyValueStoreHolder& holder, const std::wstring& line, EDataFlow flow);
} // namespace ZentrelRPC
