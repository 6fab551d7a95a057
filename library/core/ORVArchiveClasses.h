#pragma once

/// The library's archived classes. Stored archives (the current user and what it holds) name
/// their classes; older ones use names of earlier versions.
namespace ORVArchiveClasses {

/// Makes the library's archived values decodable by the names in their archives, and maps the
/// older names ("OVUser", "OVUserSettings", "OVAddress", "OVPaymentType", "OVCustomField") to today's
/// classes. The start-up calls it once, before anything stored is read.
void registerArchiveClasses();

} // namespace ORVArchiveClasses
