#pragma once

#include "core/ORVHTTPRequestOperationManager.h"

/// The one client of the booking service; every request of the application goes through it.
/// It starts on the production address and key of the bundle settings ("OrvantaAPI").
class OrvantaAPIClient : public ORVHTTPRequestOperationManager {
public:
    explicit OrvantaAPIClient(const QUrl& baseURL);

    /// The shared client, created on first use.
    static OrvantaAPIClient& sharedClient();

    /// Production ("API-URL", "API-KEY") or stage ("API-Stage-URL", "API-Stage-KEY"). Requests
    /// built later use the new address and key; requests in flight keep theirs.
    void setUseProduction(bool useProduction);
    /// Whether the client runs with the production key.
    bool useProduction() const;
};
