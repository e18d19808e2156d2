-- Hot-fix entry script, run at every preload. This content has no hot fixes yet.
print("MainHotfix: no hot fixes in this content")

function clearHotfix()
  print("MainHotfix: hot fixes cleared")
end
