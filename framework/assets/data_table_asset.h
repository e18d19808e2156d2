// Data tables read in the text form from text assets of bundles, through the asset loader.
#pragma once

#include <memory>
#include <string>

#include "framework/data/data_table.h"

namespace Quillon {

class DataTableAsset {
 public:
  // A new table named after the asset, empty at return and filled when the asset arrives. When the asset
  // cannot be loaded the table stays empty and the failure is logged on the "DataTable" channel.
  static std::shared_ptr<DataTable> Load(const std::string& assetBundleName, const std::string& assetName);
  // Asks the loader for the asset and reads it into the table when it arrives; true at once. A table gone by
  // then is not read into.
  static bool LoadTxt(const std::shared_ptr<DataTable>& dbf, const std::string& assetBundleName,
                      const std::string& assetName);
};

}  // namespace Quillon
