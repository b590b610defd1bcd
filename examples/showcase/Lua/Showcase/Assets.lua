local assets = {}

-- Loads `{ key = { path, class }, … }`, then calls `done(assetsByKey, handles)`.
function assets.Load(wanted, done)
  local loaded, handles, pending = {}, {}, 1
  local function Finish()
    pending = pending - 1
    if pending == 0 then done(loaded, handles) end
  end
  for key, entry in pairs(wanted) do
    local handle = Packlet.LoadAssetAsync(entry[1], entry[2])
    handles[#handles + 1] = handle
    pending = pending + 1
    handle:WhenDone(function()
      assert(handle.succeeded, handle.error)
      loaded[key] = handle.asset
      Finish()
    end)
  end
  Finish()
end

return assets
