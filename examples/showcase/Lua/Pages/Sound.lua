local ui = require("Showcase.Widgets")

local Clip, Vector3, colors = Engine.AudioClip, Engine.Vector3, ui.colors

local function Music(column, audio, clips)
  local row = ui.Row(ui.Card(column, "Background: music"))
  ui.Button(row, "Fade out", function() audio:PauseBackgroundMusic(true) end)
  ui.Button(row, "Fade in", function() audio:UnPauseBackgroundMusic(true) end)
  ui.Button(row, "Mute all", function() audio.Mute = not audio.Mute end, colors.control)
  audio:PlayBackgroundMusic(clips.music, true, 1)
end

local function Chime(page, column, audio, clips)
  local row = ui.Row(ui.Card(column, "Single: a sound whose end is announced"))
  local status
  local function Ring()
    audio:PlaySingleSound(clips.chime, false, 1)
    status.text = "Ringing"
  end
  local function Ended() status.text = "It has ended" end
  ui.Button(row, "Chime", Ring)
  status = ui.Note(row, "")
  audio.SingleSoundEndOfPlayEvent:Add(Ended)
  page:OnClose(function() audio.SingleSoundEndOfPlayEvent:Remove(Ended) end)
  Ring()
end

local function Keys(column, audio, clips)
  local row = ui.Row(ui.Card(column, "Multiple: sounds that overlap"))
  for key, semitones in ipairs({ 0, 3, 5, 8, 10 }) do
    ui.Button(row, tostring(key), function() audio:PlayMultipleSound(clips.blip, false, 2 ^ (semitones / 12)) end)
  end
  audio:PlayMultipleSound(clips.blip, false, 1)
end

-- The main camera listens from inside the head, while a second camera shows it from above.
local function Bee(page, column, audio, clips)
  page:Look(Vector3(0, 9, -7), Vector3.zero)
  local ear = Engine.Camera.main.transform
  local view = ui.Add(Engine.SceneObject("View", page.world.transform), Engine.Camera, {
    depth = 1, fieldOfView = Engine.Camera.main.fieldOfView, backgroundColor = Engine.Camera.main.backgroundColor,
  })
  view.transform.position, view.transform.rotation = ear.position, ear.rotation
  ear.position, ear.eulerAngles = Vector3.zero, Vector3.zero

  page:Shape(Engine.Mesh.Sphere(0.7), colors.accent)
  for side = -1, 1, 2 do page:Shape(Engine.Mesh.Sphere(0.25), colors.ink, Vector3(side * 0.75, 0, 0)) end
  local bee = page:Shape(Engine.Mesh.Sphere(0.3), colors.yellow).gameObject
  page:Update(function()
    local angle = Engine.Time.time
    bee.transform.position = Vector3(math.cos(angle), 0, math.sin(angle)) * 3.2
  end)

  local row = ui.Row(ui.Card(column, "World: a bee flies round your head"))
  ui.Button(row, "Hush", function() audio:PauseWorldSound(bee, true) end)
  ui.Button(row, "Hum", function() audio:UnPauseWorldSound(bee, true) end)
  audio:PlayWorldSound(bee, clips.hum, true, 1)
end

return {
  title = "Sound",
  summary = "Four channels: background, single, multiple and world.",
  Open = function(page)
    local column = page:Split()
    local audio, arrived = TamrikFramework.Game.AudioManager.Instance, nil
    page:Load({
      music = { "Sounds/music.ogg", Clip }, chime = { "Sounds/chime.wav", Clip },
      blip = { "Sounds/blip.wav", Clip }, hum = { "Sounds/hum.wav", Clip },
    }, function(clips) arrived = clips end)

    -- A new service stops every channel as its first frame starts, so play from an update.
    page:Update(function()
      local clips = arrived
      if not clips then return end
      arrived = nil
      Music(column, audio, clips)
      Chime(page, column, audio, clips)
      Keys(column, audio, clips)
      Bee(page, column, audio, clips)
    end)
    page:OnClose(function()
      audio:StopBackgroundMusic()
      audio:StopSingleSound()
      audio.Mute = false
    end)
  end,
}
