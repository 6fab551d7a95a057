#pragma once

#include <QString>

namespace kit {

/// Where the application keeps its files: the data root (from `ORVANTA_DATA_DIR`, else the
/// platform's application-data folder) and the documents folder beneath it. Both are made
/// owner-only (0700) and narrowed to that when they exist with a wider mode.
class Paths {
public:
    /// The data root; created on first use.
    static QString dataRoot();
    /// `<data root>/Documents`; created on first use.
    static QString documentsDirectory();
    /// A file or folder name below the data root.
    static QString inDataRoot(const QString& name);
    /// A file name below the documents folder.
    static QString inDocuments(const QString& name);

    /// Points the data root somewhere else (tests give each test a fresh folder). An empty
    /// path returns to the default.
    static void setDataRoot(const QString& path);
};

} // namespace kit
