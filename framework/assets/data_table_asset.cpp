#include "framework/assets/data_table_asset.h"

#include "framework/assets/asset_loader.h"
#include "framework/core/log.h"
#include "framework/data/data_table_txt.h"

namespace Quillon {

std::shared_ptr<DataTable> DataTableAsset::Load(const std::string& assetBundleName,
                                                const std::string& assetName) {
  auto dbf = std::make_shared<DataTable>(assetName);
  LoadTxt(dbf, assetBundleName, assetName);
  return dbf;
}

bool DataTableAsset::LoadTxt(const std::shared_ptr<DataTable>& dbf, const std::string& assetBundleName,
                             const std::string& assetName) {
  const ObjectCallback loaded =
      ObjectCallback::Bind(dbf.get(), [table = std::weak_ptr<DataTable>(dbf), assetBundleName](
                                          const std::string& name, const AssetRef& obj, const CallbackData&) {
        const auto alive = table.lock();
        if (!alive) return;
        if (!obj) {
          Log::DataTable().Error("DataTable.Load() - {0} of {1} could not be loaded", name, assetBundleName);
          return;
        }
        TxtParser::LoadTable(*alive, obj->text());
      });
  AssetLoader::LoadAssetAsync(assetBundleName, assetName, loaded, nullptr, false);
  return true;
}

}  // namespace Quillon
