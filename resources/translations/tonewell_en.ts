<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AdComponent</name>
    <message>
        <source>関数アドレスの取得に失敗しました</source>
        <translation>Could not get the function addresses</translation>
    </message>
    <message>
        <source>DLLが見つかりません</source>
        <translation>DLL not found</translation>
    </message>
</context>
<context>
    <name>Controllers</name>
    <message>
        <source>ベロシティー=</source>
        <translation>Velocity=</translation>
    </message>
    <message>
        <source>コーラス=</source>
        <translation>Chorus=</translation>
    </message>
    <message>
        <source>リバーブ=</source>
        <translation>Reverb=</translation>
    </message>
    <message>
        <source>モジュレーション=</source>
        <translation>Modulation=</translation>
    </message>
    <message>
        <source>パンポット=</source>
        <translation>Pan=</translation>
    </message>
    <message>
        <source>レゾナンス=</source>
        <translation>Reso=</translation>
    </message>
    <message>
        <source>カットオフ=</source>
        <translation>Cutoff=</translation>
    </message>
    <message>
        <source>アタックタイム=</source>
        <translation>Attack time=</translation>
    </message>
    <message>
        <source>ディケイタイム=</source>
        <translation>Decay time=</translation>
    </message>
    <message>
        <source>リリースタイム=</source>
        <translation>Release time=</translation>
    </message>
    <message>
        <source>ビブラートレイト=</source>
        <translation>Vibrato rate=</translation>
    </message>
    <message>
        <source>ビブラートデプス=</source>
        <translation>Vibrato depth=</translation>
    </message>
    <message>
        <source>ビブラートディレイ=</source>
        <translation>Vibrato delay=</translation>
    </message>
</context>
<context>
    <name>DeviceSwitch</name>
    <message>
        <source>音源変更処理中</source>
        <translation>Changing the device</translation>
    </message>
    <message>
        <source>音源初期化中</source>
        <translation>Resetting the device</translation>
    </message>
    <message>
        <source>音源変更処理終了</source>
        <translation>Device changed</translation>
    </message>
</context>
<context>
    <name>EffectPresets</name>
    <message>
        <source>EFX off</source>
        <translation>EFX off</translation>
    </message>
    <message>
        <source>Distortion(EFX)</source>
        <translation>Distortion(EFX)</translation>
    </message>
    <message>
        <source>Comperssor(EFX)</source>
        <translation>Compressor(EFX)</translation>
    </message>
    <message>
        <source>Phaser(EFX)</source>
        <translation>Phaser(EFX)</translation>
    </message>
</context>
<context>
    <name>Exclusive</name>
    <message>
        <source>エクスクルーシブメッセージ送信中</source>
        <translation>Sending an exclusive message</translation>
    </message>
    <message>
        <source>エクスクルーシブメッセージ送信完了</source>
        <translation>Exclusive message sent</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>指定されたデバイス ハンドルが無効です。</source>
        <translation>The device handle given is not valid.</translation>
    </message>
    <message>
        <source>メモリの割り当てまたはロックができません。</source>
        <translation>Memory cannot be allocated or locked.</translation>
    </message>
    <message>
        <source>ＭＩＤＩデバイスが開けません</source>
        <translation>The MIDI device cannot be opened</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source> 音&#x3000;発音中</source>
        <translation> note(s) sounding</translation>
    </message>
    <message>
        <source>発音停止中</source>
        <translation>Silent</translation>
    </message>
    <message>
        <source>ノートオフを送れませんでした（All Sound Off で止まります）</source>
        <translation>A note-off could not be sent (All Sound Off stops the note)</translation>
    </message>
    <message>
        <source>音源が見つかりません</source>
        <translation>The device is gone</translation>
    </message>
    <message>
        <source>音声出力が止まりました</source>
        <translation>The audio output stopped</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>ＭＩＤＩ音源がないのでこのソフトは利用できません</source>
        <translation>There is no MIDI device, so this program cannot be used</translation>
    </message>
    <message>
        <source>起動中</source>
        <translation>Starting</translation>
    </message>
    <message>
        <source>起動完了</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>終了します</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>設定ファイルを書き込めませんでした。</source>
        <translation>The settings file could not be written.</translation>
    </message>
    <message>
        <source>音源の確保中</source>
        <translation>Opening the device</translation>
    </message>
    <message>
        <source>音源の初期化中</source>
        <translation>Initialising the device</translation>
    </message>
</context>
<context>
    <name>Synthesizer</name>
    <message>
        <source>FluidR3 のサウンドフォントで鳴らします。</source>
        <translation> The FluidR3 soundfonts play instead.</translation>
    </message>
    <message>
        <source>Tonewell 内蔵シンセサイザー</source>
        <translation>Tonewell built-in synth</translation>
    </message>
    <message>
        <source>音声出力が見つかりません。PulseAudio か PipeWire のセッション、または JACK サーバーを起動してから、音源を選び直してください。</source>
        <translation>No audio output was found. Start a PulseAudio or PipeWire session, or a JACK server, then choose the device again.</translation>
    </message>
    <message>
        <source>FluidR3 のサウンドフォントが見つかりません。fluid-soundfont-gm と fluid-soundfont-gs を入れてください。</source>
        <translation>The FluidR3 soundfonts were not found. Install fluid-soundfont-gm and fluid-soundfont-gs.</translation>
    </message>
    <message>
        <source>内蔵シンセサイザーのモジュールを読み込めません: </source>
        <translation>The built-in synthesizer&apos;s module cannot be loaded: </translation>
    </message>
    <message>
        <source>サウンドフォント %1 を読み込めません。</source>
        <translation>The soundfont %1 cannot be loaded.</translation>
    </message>
    <message>
        <source>サウンドフォント %1 が見つかりません。</source>
        <translation>The soundfont %1 was not found.</translation>
    </message>
</context>
<context>
    <name>Temperaments</name>
    <message>
        <source>平均律</source>
        <translation>Equal temperament</translation>
    </message>
    <message>
        <source>純正律（Ｃ）</source>
        <translation>Just (C)</translation>
    </message>
    <message>
        <source>ピタゴラス音律</source>
        <translation>Pythagorean</translation>
    </message>
    <message>
        <source>ミーントーン音律</source>
        <translation>Meantone</translation>
    </message>
    <message>
        <source>キルンベルガー音律</source>
        <translation>Kirnberger</translation>
    </message>
    <message>
        <source>ヴェルクマイスター音律</source>
        <translation>Werckmeister</translation>
    </message>
    <message>
        <source>ヨトラの最適音律</source>
        <translation>Yotra optimal</translation>
    </message>
    <message>
        <source>アラビア音律</source>
        <translation>Arabic</translation>
    </message>
</context>
<context>
    <name>tonewell::MapButtons</name>
    <message>
        <source>ＳＣ－８８５０マップ</source>
        <translation>SC-8850 map</translation>
    </message>
    <message>
        <source>ＳＣ－８８Ｐｒｏマップ</source>
        <translation>SC-88Pro map</translation>
    </message>
    <message>
        <source>ＳＣ－８８マップ</source>
        <translation>SC-88 map</translation>
    </message>
    <message>
        <source>ＳＣ－５５マップ</source>
        <translation>SC-55 map</translation>
    </message>
    <message>
        <source>ＧＭ音源</source>
        <translation>GM</translation>
    </message>
    <message>
        <source>マップ切り替え</source>
        <translation>Tone map</translation>
    </message>
</context>
<context>
    <name>tonewell::MidiInputChoice</name>
    <message>
        <source>MIDI入力=</source>
        <translation>MIDI input=</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>MIDI入力 %1 が見つかりません</source>
        <translation>MIDI input %1 is gone</translation>
    </message>
    <message>
        <source>MIDI入力 %1 につなぎ直しました</source>
        <translation>MIDI input %1 is connected again</translation>
    </message>
</context>
<context>
    <name>tonewell::PageButton</name>
    <message>
        <source>内蔵シンセサイザー: </source>
        <translation>Built-in synthesizer: </translation>
    </message>
</context>
<context>
    <name>tonewell::SendLogPage</name>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message numerus="yes">
        <source>%n 件（最新 %1 件まで）</source>
        <translation>
            <numerusform>%n message (the latest %1 are kept)</numerusform>
            <numerusform>%n messages (the latest %1 are kept)</numerusform>
        </translation>
    </message>
    <message>
        <source>送信ログ</source>
        <translation>Send log</translation>
    </message>
</context>
<context>
    <name>tonewell::SendLogText</name>
    <message>
        <source>バンクセレクト MSB</source>
        <translation>Bank select MSB</translation>
    </message>
    <message>
        <source>モジュレーション</source>
        <translation>Modulation</translation>
    </message>
    <message>
        <source>ポルタメントタイム</source>
        <translation>Portamento time</translation>
    </message>
    <message>
        <source>データエントリー MSB</source>
        <translation>Data entry MSB</translation>
    </message>
    <message>
        <source>ボリューム</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>パン</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>エクスプレッション</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>バンクセレクト LSB</source>
        <translation>Bank select LSB</translation>
    </message>
    <message>
        <source>データエントリー LSB</source>
        <translation>Data entry LSB</translation>
    </message>
    <message>
        <source>ホールド</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>ポルタメント</source>
        <translation>Portamento</translation>
    </message>
    <message>
        <source>ソステヌート</source>
        <translation>Sostenuto</translation>
    </message>
    <message>
        <source>ソフト</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>レゾナンス</source>
        <translation>Resonance</translation>
    </message>
    <message>
        <source>リリースタイム</source>
        <translation>Release time</translation>
    </message>
    <message>
        <source>アタックタイム</source>
        <translation>Attack time</translation>
    </message>
    <message>
        <source>カットオフ</source>
        <translation>Cutoff</translation>
    </message>
    <message>
        <source>ディケイタイム</source>
        <translation>Decay time</translation>
    </message>
    <message>
        <source>ビブラートレイト</source>
        <translation>Vibrato rate</translation>
    </message>
    <message>
        <source>ビブラートデプス</source>
        <translation>Vibrato depth</translation>
    </message>
    <message>
        <source>ビブラートディレイ</source>
        <translation>Vibrato delay</translation>
    </message>
    <message>
        <source>リバーブ</source>
        <translation>Reverb</translation>
    </message>
    <message>
        <source>コーラス</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>RPN LSB</source>
        <translation>RPN LSB</translation>
    </message>
    <message>
        <source>RPN MSB</source>
        <translation>RPN MSB</translation>
    </message>
    <message>
        <source>オールサウンドオフ</source>
        <translation>All Sound Off</translation>
    </message>
    <message>
        <source>リセットオールコントローラー</source>
        <translation>Reset All Controllers</translation>
    </message>
    <message>
        <source>オールノートオフ</source>
        <translation>All Notes Off</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>リセット（全チャンネルの発音を止める）</source>
        <translation>Reset (every channel silenced)</translation>
    </message>
    <message>
        <source>× 音源が受け付けませんでした（%1）</source>
        <translation>× refused by the device (%1)</translation>
    </message>
    <message>
        <source>―― 送信先: %1 ――</source>
        <translation>―― to: %1 ――</translation>
    </message>
    <message>
        <source>Note On %1 %2</source>
        <translation>Note On %1 %2</translation>
    </message>
    <message>
        <source>Note Off %1 %2</source>
        <translation>Note Off %1 %2</translation>
    </message>
    <message>
        <source>Key Pressure %1 %2</source>
        <translation>Key Pressure %1 %2</translation>
    </message>
    <message>
        <source>CC %1 = %2</source>
        <translation>CC %1 = %2</translation>
    </message>
    <message>
        <source>CC %1 %2 = %3</source>
        <translation>CC %1 %2 = %3</translation>
    </message>
    <message>
        <source>Program Change %1（プログラムナンバー %2）</source>
        <translation>Program Change %1 (program %2)</translation>
    </message>
    <message>
        <source>Channel Pressure %1</source>
        <translation>Channel Pressure %1</translation>
    </message>
    <message>
        <source>Pitch Bend %1</source>
        <translation>Pitch Bend %1</translation>
    </message>
    <message>
        <source>解釈できないメッセージ</source>
        <translation>Message not understood</translation>
    </message>
    <message>
        <source>(ch %1)</source>
        <translation>(ch %1)</translation>
    </message>
    <message>
        <source>GS reset</source>
        <translation>GS reset</translation>
    </message>
    <message>
        <source>GS EFX type = %1 (%2)</source>
        <translation>GS EFX type = %1 (%2)</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>GS EFX assign part %1 = %2</source>
        <translation>GS EFX assign part %1 = %2</translation>
    </message>
    <message>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>GS scale tuning part %1</source>
        <translation>GS scale tuning part %1</translation>
    </message>
    <message>
        <source>GS part %1 = %2</source>
        <translation>GS part %1 = %2</translation>
    </message>
    <message>
        <source>ドラム</source>
        <translation>drums</translation>
    </message>
    <message>
        <source>ノーマル</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>GS %1 = %2</source>
        <translation>GS %1 = %2</translation>
    </message>
    <message>
        <source>チェックサム OK</source>
        <translation>checksum OK</translation>
    </message>
    <message>
        <source>チェックサム誤り（%1）</source>
        <translation>checksum wrong (%1)</translation>
    </message>
    <message numerus="yes">
        <source>システムエクスクルーシブ（%n バイト）</source>
        <translation>
            <numerusform>System Exclusive (%n byte)</numerusform>
            <numerusform>System Exclusive (%n bytes)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tonewell::TAboutBox</name>
    <message>
        <source>プロダクト名 Tonewell</source>
        <translation>Product: Tonewell</translation>
    </message>
    <message>
        <source>バージョン番号 3.82</source>
        <translation>Version 3.82</translation>
    </message>
    <message>
        <source>Icon: drawn for Tonewell by its developers</source>
        <translation>Icon: drawn for Tonewell by its developers</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About Tonewell</translation>
    </message>
</context>
<context>
    <name>tonewell::TForm1</name>
    <message>
        <source>プログラムナンバー</source>
        <translation>Program number</translation>
    </message>
    <message>
        <source>バンクセレクト</source>
        <translation>Bank select</translation>
    </message>
    <message>
        <source>エフェクト</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>音源=</source>
        <translation>Out=</translation>
    </message>
    <message>
        <source>音名=</source>
        <translation>Tone=</translation>
    </message>
    <message>
        <source>プログラムナンバー=</source>
        <translation>Program=</translation>
    </message>
    <message>
        <source>バンクセレクト=</source>
        <translation>Bank=</translation>
    </message>
    <message>
        <source>ドラムセット</source>
        <translation>Drum sets</translation>
    </message>
</context>
<context>
    <name>tonewell::ToneSearchPage</name>
    <message>
        <source>音色名=</source>
        <translation>Tone name=</translation>
    </message>
    <message>
        <source>例: epiano, mandolin, 808</source>
        <translation>e.g. epiano, mandolin, 808</translation>
    </message>
    <message>
        <source>お気に入り</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>追加 (Ctrl+D)</source>
        <translation>Add (Ctrl+D)</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message numerus="yes">
        <source>%n 件</source>
        <translation>
            <numerusform>%n hit</numerusform>
            <numerusform>%n hits</numerusform>
        </translation>
    </message>
    <message>
        <source>%1-%2 のマップ別の音色</source>
        <translation>%1-%2 in each map</translation>
    </message>
    <message>
        <source>内蔵シンセサイザー: %1（キャピタルトーン）</source>
        <translation>Built-in synthesizer: %1 (capital tone)</translation>
    </message>
    <message>
        <source>内蔵シンセサイザー: %1</source>
        <translation>Built-in synthesizer: %1</translation>
    </message>
    <message>
        <source>音色検索</source>
        <translation>Tone search</translation>
    </message>
</context>
<context>
    <name>tonewell::Translucency</name>
    <message>
        <source>半透明度=</source>
        <translation>Opacity=</translation>
    </message>
    <message>
        <source>半透明化</source>
        <translation>Translucent</translation>
    </message>
    <message>
        <source>非透明化</source>
        <translation>Opaque</translation>
    </message>
</context>
</TS>
