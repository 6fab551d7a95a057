#pragma once

/// Told by the texts downloader when a downloaded table was stored.
class ORVRemoteStringFileManagerDelegate {
public:
    virtual ~ORVRemoteStringFileManagerDelegate() = default;

    virtual void didUpdateLanguageDictionary() = 0;
};
