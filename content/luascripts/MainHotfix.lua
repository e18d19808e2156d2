-- Hot-fix entry script, run at every preload. This content has no hot fixes yet.

function clearHotfix()
end
